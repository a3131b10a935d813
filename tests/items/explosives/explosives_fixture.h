#pragma once
// The shipped content with real physics: the explosives, the figures and the blood splash,
// a scene controller whose `explosion` is the shipped effect, and a floor whose top is y = 0.
#include "figures/figure_fixture.h"
#include "assets/content/content.h"

namespace sb::test {

class ExplosivesTest : public GameTest {
protected:
    ExplosivesTest() {
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
        makeDisplay([&](display& d) {
            for (const char* n : {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"})
                d.stickId.emplace_back(world.findTemplate(n));
            d.explosion = world.findTemplate("explosion");
            d.krvObject = world.findTemplate("blood");
        });
        floor();
    }

    Object& tmpl(const char* name) {
        Object* t = world.findTemplate(name);
        if (!t) throw std::runtime_error(std::string("no template ") + name);
        return *t;
    }
    // An active copy of the template at `at`.
    Object& spawn(const char* name, Vec2 at) {
        return *world.instantiate(tmpl(name), Placement{at, 0.0f, nullptr, true});
    }
    stick& figure(const char* name, Vec2 feet) { return *spawn(name, feet).getComponent<stick>(); }

    // Exploded: the sprite hidden and the first collider off.
    static bool exploded(const Object& o) {
        return !o.getComponent<SpriteRenderer>()->enabled() && !o.getComponent<Collider>()->enabled();
    }
    // The sound plays of this object recorded by the null sound device.
    std::vector<NullAudioDevice::Play> playsOf(const Object& o) const {
        std::vector<NullAudioDevice::Play> out;
        for (const auto& p : audio.plays())
            if (p.objectId == o.id()) out.push_back(p);
        return out;
    }
    // The live copies of an effect template.
    std::vector<Object*> effects(const std::string& name) const {
        std::vector<Object*> out;
        for (Object* o : world.objects())
            if (o->name() == name + "(Clone)" && !o->pendingRemoval()) out.push_back(o);
        return out;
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

    ContentLibrary library;
};

}  // namespace sb::test
