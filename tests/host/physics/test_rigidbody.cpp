// Rigid bodies through the host: forces for one step, the mass kept, non-finite input refused.
#include <cmath>
#include <functional>

#include "host/physics/physics_fixture.h"

namespace sb::test {

// However it is given, a force acts in the next step and in no other: given twice, while
// the body is switched off (it acts once the body is back), or with the body switched off
// and on again before the step.
TEST_F(PhysicsTest, AForceLastsExactlyOneStep) {
    struct Case {
        const char* what;
        std::function<void(Object&, RigidBody&)> give;
    };
    const Case cases[] = {
        {"once", [](Object&, RigidBody& rb) { rb.addForce({10, 0}); }},
        {"in two halves",
         [](Object&, RigidBody& rb) {
             rb.addForce({5, 0});
             rb.addForce({5, 0});
         }},
        {"while switched off",
         [](Object& o, RigidBody& rb) {
             o.setActive(false);
             rb.addForce({10, 0});
             o.setActive(true);
         }},
        {"then switched off and on",
         [](Object& o, RigidBody& rb) {
             rb.addForce({10, 0});
             o.setActive(false);
             o.setActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* o = box("pushed", {0, 0});
        auto* rb = o->getComponent<RigidBody>();
        rb->setGravityScale(0);
        c.give(*o, *rb);  // mass 1: 10 units/s² for one 0.02 s step
        steps(1);
        EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
        steps(5);
        EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4);
        world.destroy(o);
        steps(1);
    }
    // A body switched off for good with a force still to come takes it with it.
    Object* gone = box("gone", {0, 0});
    gone->getComponent<RigidBody>()->addForce({10, 0});
    gone->setActive(false);
    world.destroy(gone);
    steps(2);
    EXPECT_EQ(world.faults.total(), 0);
}

// Freezing or freeing a body's rotation keeps the mass it was given (a limp figure's legs
// are freed this way), whatever its fixtures' density would make of it.
TEST_F(PhysicsTest, FreezingRotationKeepsTheBodysMass) {
    Object* o = box("leg", {0, 0});
    auto* rb = o->getComponent<RigidBody>();
    rb->setGravityScale(0);
    rb->setMass(2);
    for (bool frozen : {true, false}) {
        rb->setFreezeRotation(frozen);
        rb->setVelocity({0, 0});
        rb->addForce({10, 0});  // mass 2: 5 units/s² for one 0.02 s step
        steps(1);
        EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4) << "frozen " << frozen;
    }
}

TEST_F(PhysicsTest, NonFiniteInputIsRefusedAndTheBodyKeepsItsState) {
    Object* o = box("victim", {1, 2});
    auto* rb = o->getComponent<RigidBody>();
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    const float nan = std::nanf(""), inf = INFINITY;
    o->setPosition({nan, 0});
    o->setLocalScale({inf, 1});
    rb->setVelocity({0, nan});
    rb->addForce({inf, 0});
    rb->addTorque(nan);
    steps(1);
    EXPECT_NEAR(o->position().x, 1.02f, 1e-4);
    EXPECT_NEAR(o->position().y, 2, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
    EXPECT_EQ(o->localScale(), (Vec2{1, 1}));
    EXPECT_EQ(world.faults.total(), 5);
}

}  // namespace sb::test
