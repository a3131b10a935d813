#pragma once
// A sandbox built in code for the carriers: the scene controller with the jump ramp's two
// pictures, gravity off so one step's push reads straight off a velocity, and helpers
// that make a carrier's trigger and heavy loose bodies to put in it: plain ones, and the
// part of a figure of its own (standing or limp) with no hinge to share a push with.
#include <memory>
#include <string>

#include "game_fixture.h"

namespace sb::test {

class CarriersTest : public GameTest {
protected:
    CarriersTest() {
        makeDisplay([this](display& d) {
            d.skakaonica = {look("ramp at rest"), look("ramp pressed")};
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
        world.physics().setGravity({0, 0});
    }

    // A carrier: an object with a trigger box and the component, facing right unless
    // `facing` is negative. Without a body of its own, its trigger rides a static holder.
    template <class T>
    T* makeCarrier(const std::string& name, Vec2 at, float facing = 1) {
        Object* o = world.createObject(name);
        o->setPosition(at);
        o->setLocalScale({facing, 1});
        auto* trigger = o->addComponent<BoxCollider>();
        trigger->setSize({4, 1});
        trigger->setTrigger(true);
        return o->addComponent<T>();
    }

    static constexpr float kMass = 1000;  // heavy: the biggest push stays under the travel limit
    static constexpr float kStepSeconds = 0.02f;
    // The velocity a push of `force` gives a loose body in one step.
    static Vec2 stepOf(Vec2 force) { return force * (kStepSeconds / kMass); }

    Object* looseBody(Vec2 at, const std::string& name = "box", Object* parent = nullptr) {
        Object* o = world.createObject(name, parent);
        o->setPosition(at);
        o->addComponent<RigidBody>()->setMass(kMass);
        o->addComponent<BoxCollider>()->setSize({0.2f, 0.2f});
        return o;
    }
    // A part tagged `tag` of a figure of its own; the root carries the tag "stick".
    Object* loosePart(Vec2 at, bool standing, const char* tag = "stick") {
        Object* root = world.createObject("Stick(Clone)");
        root->setTag("stick");
        auto* figure = root->addComponent<stick>();
        figure->healthBar = world.createObject("bar");
        figure->stay = standing;
        root->addComponent<AudioSource>();
        Object* o = looseBody(at, "part", root);
        o->setTag(tag);
        figure->childrens.emplace_back(o->getComponent<Collider>());
        return o;
    }
    stick& figureOf(Object& part) { return *part.parent()->getComponent<stick>(); }

    // The velocity a body at rest has after `n` physics steps.
    Vec2 velocityAfterSteps(Object& o, int n) {
        RigidBody& rb = *o.getComponent<RigidBody>();
        rb.setVelocity({0, 0});
        steps(n);
        return rb.velocity();
    }
};

}  // namespace sb::test
