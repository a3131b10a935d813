#pragma once
// Hand-held items built in code as the weapon templates lay them out, beside figures of
// the figure fixture, with the scene controller's shared effects as plain templates: the
// blood splash "splash", the explosion "boom" and the spark "zap". Contacts are handed to the handlers directly
// where only the rule matters.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "figures/stick_press.h"
#include "items/weapons/metak_col.h"
#include "items/weapons/puska.h"
#include "items/handheld/switcher.h"

namespace sb::test {

class HeldItemTest : public GameTest {
protected:
    HeldItemTest() {
        makeDisplay([this](display& d) {
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(makeTemplate("figure " + std::to_string(i)));
            d.krvObject = makeTemplate("splash");
            Object* explosion = makeTemplate("boom");
            explosion->setLocalScale({1.5f, 1.5f});
            d.explosion = explosion;
            Object* spark = makeTemplate("zap");
            spark->addComponent<SpriteRenderer>();
            d.struja = spark;
            for (int i = 0; i < 5; ++i) d.strujaEffects.push_back(look("spark" + std::to_string(i)));
        });
        floor();
    }

    Object* makeTemplate(const std::string& name) {
        Object* o = world.createObject(name);
        world.makeTemplate(*o);
        return o;
    }

    // A held item: its own sound source, stickPress and puska; child 0 shown at each shot
    // and child 1 the bullet collider, a trigger with MetakCol. The rocket launcher keeps
    // its rocket (child 0) shown and its collider object active with the collider off.
    // Far from the figures, so its colliders touch nothing by themselves.
    Object* makeItem(const std::string& name, const std::string& tag = "item", Vec2 at = {-20, 3}) {
        const bool rocket = name == "weapon6(Clone)";
        Object* o = world.createObject(name);
        o->setActive(false);
        o->setTag(tag);
        o->setPosition(at);
        o->addComponent<AudioSource>()->clip = ClipRef{clips[2]->name, clips[2].get()};
        o->addComponent<stickPress>();
        o->addComponent<puska>();
        world.createObject("flash", o)->setActive(rocket);
        Object* round = world.createObject("round", o);
        round->setActive(rocket);
        auto* c = round->addComponent<BoxCollider>();
        c->setTrigger(true);
        c->setSize({0.2f, 0.1f});
        c->setEnabled(!rocket);
        round->addComponent<MetakCol>();
        o->setActive(true);
        return o;
    }

    static void hold(Object* item, bool held = true) { item->getComponent<stickPress>()->press = held; }
    static Object& flashOf(Object* item) { return *item->child(0); }
    static Object& roundOf(Object* item) { return *item->child(1); }
    static Collider& roundCollider(Object* item) { return *roundOf(item).getComponent<Collider>(); }

    static void collide(Object* item, Object& part) { item->getComponent<puska>()->onCollisionEnter(touching(part)); }
    static void triggerOn(Object* item, Object& part) { item->getComponent<puska>()->onTriggerEnter(touching(part)); }
    // The bullet collider meets a body part (it is live: the shot switched it on).
    static void roundHits(Object* item, Object& part) {
        roundOf(item).getComponent<MetakCol>()->onTriggerEnter(touching(part));
    }
};

}  // namespace sb::test
