#pragma once
// Rounds beside a figure of the game fixture: the bullet collider of a held item at the
// shot's moment, and the physical bullets that rifles release.
#include <string>

#include "items/weapons/held_item_fixture.h"
#include "items/weapons/metak1.h"

namespace sb::test {

class RoundTest : public HeldItemTest {
protected:
    RoundTest() {
        world.time.setTimeScale(0.5f);  // the rounds' cries keep the voice's pitch (1)
        figure = makeFigure({0, 0});
        frames(1);
    }
    Object& head() { return part(*figure, 0); }
    Object& torso() { return part(*figure, 1); }
    // The shot's moment: the bullet collider is switched on.
    Object* firedItem(const std::string& name, Vec2 at = {-20, 3}) {
        Object* item = makeItem(name, "gun", at);
        roundOf(item).setActive(true);
        roundCollider(item).setEnabled(true);
        return item;
    }
    stick* figure = nullptr;
};

class BulletTest : public RoundTest {
protected:
    // A bullet of the weapon named `weapon`, as a rifle releases it.
    metak1* bulletOf(const std::string& weapon) {
        Object* gun = world.createObject(weapon);
        Object* b = world.createObject("Bullet(Clone)");
        b->setPosition({-6, 2});
        auto* m = b->addComponent<metak1>();
        m->father = gun;
        return m;
    }
    static void hits(metak1* bullet, Object& part) { bullet->onCollisionEnter(touching(part)); }
};

}  // namespace sb::test
