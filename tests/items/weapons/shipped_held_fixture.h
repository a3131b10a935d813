#pragma once
// The shipped held items in a sandbox built in code: the scene controller with the
// shipped figures, zombie skins, blood and crossbow pictures, the pointer anchor, a floor;
// items are grabbed and moved with the pointer as a player would.
#include <functional>
#include <string>

#include "scene/sandbox_fixture.h"

namespace sb::test {

class ShippedHeldTest : public SandboxTest {
protected:
    ShippedHeldTest() {
        loadShippedContent();
        makeSandbox([&](display& d) {
            useShippedFigures(d);
            d.zombie1Real = &tmpl("zombie1");
            d.zombie2Real = &tmpl("zombie2");
            d.zombie3Real = &tmpl("zombie3");
            d.luk = {sprite("crossbow_relaxed"), sprite("crossbow_drawn")};
        });
        floor();
    }

    SpriteRef sprite(const std::string& name) const {
        auto it = library.sprites().find(name);
        return it == library.sprites().end() ? SpriteRef{name, nullptr} : SpriteRef{name, &it->second};
    }
    stick& figure(Vec2 feet) { return spawnFigure("Stick", feet); }
    Object& torso(stick& s) { return s.childrens.at(1)->object(); }

    // Picks `item` up at its own point `grip` and keeps holding it there.
    void grab(Object& item, Vec2 grip = {}) {
        pointerAt(item.transformPoint(grip), Press::Down);
        ASSERT_TRUE(held(&item));
    }
    // The pointer moves from `from` to `to` over `frameCount` frames, still pressed.
    void dragTo(Vec2 from, Vec2 to, int frameCount) {
        for (int i = 1; i <= frameCount; ++i) pointerAt(lerp(from, to, static_cast<float>(i) / frameCount));
    }
    void letGo(Vec2 at) { pointerAt(at, Press::Up); }

    // Held still in the air, as a player points a gun: no gravity and no turning,
    // grabbed at its centre.
    Object& holdLevel(const std::string& name, Vec2 at, float rotation = 0) {
        Object& item = spawn(name, at, rotation);
        auto* body = item.getComponent<RigidBody>();
        body->setGravityScale(0);
        body->setFreezeRotation(true);
        grab(item);
        return item;
    }
};

}  // namespace sb::test
