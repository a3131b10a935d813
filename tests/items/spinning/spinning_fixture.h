#pragma once
// A sandbox built in code for the spinning things: the scene controller with four
// `sounds` (the mixer screams with entries 2 and 3), gravity off so a push shows as a
// clean velocity change, and a helper that makes an item object with a sound source.
#include <memory>
#include <string>

#include "game_fixture.h"

namespace sb::test {

class SpinningTest : public GameTest {
protected:
    SpinningTest() {
        for (const char* name : {"s0", "s1", "screamA", "screamB", "grind"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 4, 0.0f);
            clips.push_back(std::move(clip));
        }
        makeDisplay([this](display& d) {
            for (std::size_t i = 3; i < 7; ++i) d.sounds.push_back(clip(i));
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
        world.physics().setGravity({0, 0});
    }
    ClipRef clip(std::size_t i) const { return ClipRef{clips[i]->name, clips[i].get()}; }

    template <class T>
    T* makeItem(const std::string& name, Vec2 at, float rotation = 0) {
        Object* o = world.createObject(name);
        o->setPosition(at);
        o->setRotation(rotation);
        o->addComponent<AudioSource>()->clip = clip(7);
        return o->addComponent<T>();
    }

    // A single heavy body part of a figure of its own (standing or limp), with no hinge
    // to share a push with, so one step's push reads straight off its velocity.
    Object* loosePart(Vec2 at, bool standing, const char* tag = "stick") {
        Object* root = world.createObject("Stick(Clone)");
        auto* figure = root->addComponent<stick>();
        figure->healthBar = world.createObject("bar");
        figure->stay = standing;
        root->addComponent<AudioSource>();
        Object* o = world.createObject("part", root);
        o->setTag(tag);
        o->setPosition(at);
        o->addComponent<RigidBody>()->setMass(kMass);
        auto* collider = o->addComponent<BoxCollider>();
        collider->setSize({0.2f, 0.2f});
        figure->childrens.emplace_back(collider);
        return o;
    }
    static constexpr float kMass = 100;
    // The velocity a push of `force` gives a loose part in one step.
    static Vec2 stepOf(Vec2 force) { return force * (kStepSeconds / kMass); }

    // What one physics step does to a resting body after `handle` ran on it.
    template <class F>
    Vec2 velocityAfter(Object& o, F&& handle) {
        RigidBody& rb = *o.getComponent<RigidBody>();
        rb.setVelocity({0, 0});
        handle();
        steps(1);
        return rb.velocity();
    }
    static constexpr float kStepSeconds = 0.02f;
};

}  // namespace sb::test
