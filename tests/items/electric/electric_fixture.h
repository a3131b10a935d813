#pragma once
// A sandbox built in code for the electric things: the scene controller with a spark
// template, four spark sprites (and a fifth that must never show), the electrocution
// sounds at sounds[2] and sounds[3], and helpers to make coils, electric objects and
// single free bodies whose push can be read off their velocity.
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "items/electric/struja.h"
#include "items/electric/tesla.h"
#include "items/electric/tesla_effect.h"

namespace sb::test {

class ElectricTest : public GameTest {
protected:
    ElectricTest() {
        for (const char* name : {"hum", "buzz", "zapA", "zapB"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 4, 0.0f);
            clips.push_back(std::move(clip));
        }
        makeDisplay([this](display& d) {
            Object* spark = world.createObject("struja");
            spark->addComponent<SpriteRenderer>()->sprite = look("template look");
            spark->addComponent<teslaEffect>();
            world.makeTemplate(*spark);
            d.struja = spark;
            for (const char* s : {"spark0", "spark1", "spark2", "spark3", "never"}) d.strujaEffects.push_back(look(s));
            for (std::size_t i = 3; i < clips.size(); ++i) d.sounds.push_back(clip(i));
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
    }

    ClipRef clip(std::size_t i) const { return ClipRef{clips[i]->name, clips[i].get()}; }

    // A coil (or television) with its crackle; no body of its own, as only its
    // position matters to the push.
    tesla* makeCoil(Vec2 at, bool isTV = false) {
        Object* o = world.createObject(isTV ? "tv(Clone)" : "tesla(Clone)");
        o->setPosition(at);
        o->addComponent<AudioSource>()->clip = clip(3);
        auto* t = o->addComponent<tesla>();
        t->isTV = isTV;
        return t;
    }
    Struja* makeElectric(Vec2 at, float power, float minusHlt, float rotation = 0) {
        Object* o = world.createObject("kabl(Clone)");
        o->setPosition(at);
        o->setRotation(rotation);
        o->addComponent<AudioSource>()->clip = clip(4);
        auto* s = o->addComponent<Struja>();
        s->power = power;
        s->minusHlt = minusHlt;
        return s;
    }

    // A heavy, weightless body under a limp figure root named `rootName` (or under
    // nothing), so that one step's push shows as a clean velocity change.
    Object* freeBody(Vec2 at, const std::string& rootName = "Stick(Clone)", const char* tag = "stick") {
        Object* root = nullptr;
        if (!rootName.empty()) {
            root = world.createObject(rootName);
            auto* figure = root->addComponent<stick>();
            figure->healthBar = world.createObject("bar");
            figure->stay = false;
            root->addComponent<AudioSource>();
        }
        Object* o = world.createObject("part", root);
        o->setTag(tag);
        o->setPosition(at);
        auto* rb = o->addComponent<RigidBody>();
        rb->setGravityScale(0);
        rb->setMass(kFreeMass);
        o->addComponent<BoxCollider>()->setSize({0.2f, 0.2f});
        return o;
    }
    static constexpr float kFreeMass = 100;

    // What one step does to a body at rest: its velocity afterwards.
    Vec2 pushedBy(Component& by, Object& part) {
        RigidBody& rb = *part.getComponent<RigidBody>();
        rb.setVelocity({0, 0});
        Contact c = touching(part, true);
        if (auto* t = dynamic_cast<tesla*>(&by)) t->onTriggerEnter(c);
        if (auto* s = dynamic_cast<Struja*>(&by)) s->onTriggerEnter(c);
        steps(1);
        return rb.velocity();
    }
    float stepSeconds() const { return world.time.fixedDeltaTime(); }

    // Live sparks: copies of the spark template not yet removed.
    std::vector<Object*> sparks() const { return named("struja(Clone)"); }
};

}  // namespace sb::test
