#pragma once
// Physics through the host: a component that counts the contact and joint events its
// object is told of.
#include <string>

#include "host/fixture.h"
#include "host/physics/joint.h"

namespace sb::test {

struct ContactLog : Component {
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    Vec2 impact, stayVelocity;  // at the last collision enter, at the last collision stay
    float spin = 0;  // at the first collision
    std::string lastOther;
    int jointBreaks = 0;
    void onTriggerEnter(const Contact& c) override { ++triggerEnter; lastOther = c.object->name(); }
    void onTriggerStay(const Contact&) override { ++triggerStay; }
    void onTriggerExit(const Contact&) override { ++triggerExit; }
    void onCollisionEnter(const Contact& c) override {
        ++collisionEnter;
        impact = c.velocity;
        if (collisionEnter == 1) spin = c.angularVelocity;
        lastOther = c.object->name();
    }
    void onCollisionStay(const Contact& c) override {
        ++collisionStay;
        stayVelocity = c.velocity;
    }
    void onCollisionExit(const Contact&) override { ++collisionExit; }
    void onJointBreak(Joint&) override { ++jointBreaks; }
};

class PhysicsTest : public HostTest {
protected:
    PhysicsTest() { types().add<ContactLog>("ContactLog"); }
};

}  // namespace sb::test
