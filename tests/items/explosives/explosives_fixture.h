#pragma once
// The shipped content with real physics: the explosives, the figures and the blood splash,
// a scene controller whose `explosion` is the shipped effect, and a floor whose top is y = 0.
#include "game_fixture.h"

namespace sb::test {

class ExplosivesTest : public GameTest {
protected:
    ExplosivesTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.explosion = world.findTemplate("explosion");
        });
        floor();
    }

    // A collision at that impact velocity, as a bomb is told of one.
    static Contact knock(Vec2 velocity) {
        Contact c;
        c.velocity = velocity;
        return c;
    }
    // Exploded: the sprite hidden and the first collider off.
    static bool exploded(const Object& o) {
        return !o.getComponent<SpriteRenderer>()->enabled() && !o.getComponent<Collider>()->enabled();
    }
    // Back to normal speed at once, as after the scene controller ended a slow motion.
    void normalSpeed() {
        world.time.setTimeScale(1);
        world.time.setFixedDeltaTime(0.02f);
        scene->slowMotionGo = false;
        scene->slowMotionTimer = 0;
    }
    static float speed(const Object& o) { return o.getComponent<RigidBody>()->velocity().length(); }
    // The figure's torso, which the blast pushes like every body part.
    static Object& torso(stick& s) { return s.childrens.at(1)->object(); }
};

}  // namespace sb::test
