// Joints through the host: breaking, losing the connected body, and the connected anchor.
#include "host/physics/physics_fixture.h"

namespace sb::test {

// A weight hanging on a hinge from a kinematic anchor: the hinge holds about 9.8.
class HangingWeight : public PhysicsTest {
protected:
    Object* weight = box("weight", {0, 4}, {0.5f, 0.5f});
    HingeJoint* hinge = hang(*weight);

    HingeJoint* hang(Object& w) {
        Object* anchor = box("anchor", {0, 5}, {0.5f, 0.5f}, true);
        anchor->getComponent<RigidBody>()->setBodyType(BodyType::Kinematic);
        auto* h = w.addComponent<HingeJoint>();
        h->setConnectedBody(anchor->getComponent<RigidBody>());
        h->setAnchor({0, 0.5f});
        return h;
    }
};

TEST_F(HangingWeight, OverItsBreakForceTheHingeBreaksOnceAndIsGone) {
    hinge->setBreakForce(50);
    auto* log = weight->addComponent<ContactLog>();
    frames(30);
    EXPECT_EQ(log->jointBreaks, 0);  // hanging still: about 9.8 units of force
    EXPECT_GT(weight->position().y, 3.9f);
    Ref<HingeJoint> ref(hinge);
    weight->getComponent<RigidBody>()->addForce({0, -2000});
    frames(2);
    EXPECT_EQ(log->jointBreaks, 1);
    EXPECT_FALSE(ref);
    frames(30);
    EXPECT_EQ(log->jointBreaks, 1);
    EXPECT_LT(weight->position().y, 3.5f);  // falling freely
}

// A joint that could not break is given a break force under the weight it holds.
TEST_F(HangingWeight, ABreakForceGivenWhileItHoldsTakesEffect) {
    auto* log = weight->addComponent<ContactLog>();
    frames(30);
    EXPECT_EQ(log->jointBreaks, 0);
    hinge->setBreakForce(5);
    frames(2);
    EXPECT_EQ(log->jointBreaks, 1);
}

TEST_F(PhysicsTest, AJointKeepsHoldingWhenItsConnectedBodyIsRemoved) {
    Object* a = box("a", {0, 5}, {0.5f, 0.5f});
    a->getComponent<RigidBody>()->setGravityScale(0);
    Object* b = box("b", {0, 3}, {0.5f, 0.5f});
    auto* rope = b->addComponent<DistanceJoint>();
    rope->setConnectedBody(a->getComponent<RigidBody>());
    frames(5);
    world.destroy(a);
    frames(60);
    Ref<DistanceJoint> ref(rope);
    EXPECT_TRUE(ref);
    EXPECT_EQ(rope->connectedBody(), nullptr);
    EXPECT_NEAR(b->position().y, 3, 0.1f);  // still hangs 2 units under where a was
}

// The drag anchor: a kinematic body moved by position, whose hinge is connected to the
// pressed body at the pressed point and later to another body.
TEST_F(PhysicsTest, AConnectionWorksItsAnchorOutWhereTheBodyWasPressed) {
    Object* pointer = world.createObject("pointer");
    pointer->setPosition({0.4f, 0.3f});  // pressed off the crate's centre
    auto* anchorBody = pointer->addComponent<RigidBody>();
    anchorBody->setBodyType(BodyType::Kinematic);
    auto* hinge = pointer->addComponent<HingeJoint>();
    Object* crate = box("crate", {0, 0});
    Object* ball = box("ball", {5, 0});
    ball->getComponent<RigidBody>()->setGravityScale(0);
    hinge->setConnectedBody(crate->getComponent<RigidBody>());
    for (int i = 0; i < 60; ++i) {
        anchorBody->movePosition(pointer->position() + Vec2{0.05f, 0.05f});
        steps(1);
    }
    // The crate hangs from the pressed point, which followed the pointer.
    EXPECT_NEAR(distance(crate->transformPoint(hinge->connectedAnchor()), pointer->position()), 0, 0.05f);
    EXPECT_GT(crate->position().x, 2.5f);
    pointer->setPosition({5.2f, 0.1f});
    hinge->setConnectedBody(ball->getComponent<RigidBody>());
    steps(1);
    EXPECT_NEAR(hinge->connectedAnchor().x, 0.2f, 0.02f);
    EXPECT_NEAR(hinge->connectedAnchor().y, 0.1f, 0.05f);
}

}  // namespace sb::test
