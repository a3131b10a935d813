// Colliders on the host's bodies: switched on among sleeping bodies, riding on a parent's
// body, mirrored by a negative scale.
#include "host/physics/physics_fixture.h"

namespace sb::test {

// A trigger switched on where everything has gone to sleep still meets what it overlaps:
// on a resting body (a held item's round) and on a static holder (a trap's zone).
TEST_F(PhysicsTest, ATriggerSwitchedOnAmongSleepingBodiesEnters) {
    floor();
    Object* crate = box("crate", {0, 0.25f}, {0.5f, 0.5f});
    Object* target = box("target", {1.5f, 0.25f}, {0.5f, 0.5f});
    auto* log = target->addComponent<ContactLog>();
    Object* round = world.createObject("round", crate);
    round->setPosition({1.0f, 0.25f});
    auto* onBody = round->addComponent<BoxCollider>();
    onBody->setSize({1.2f, 0.2f});
    onBody->setTrigger(true);
    onBody->setEnabled(false);
    Object* zone = box("zone", {-1.5f, 0.25f}, {1, 1}, false);
    auto* onHolder = zone->getComponent<BoxCollider>();
    onHolder->setTrigger(true);
    onHolder->setEnabled(false);
    Object* sleeper = box("sleeper", {-1.5f, 0.25f}, {0.5f, 0.5f});
    auto* sleeperLog = sleeper->addComponent<ContactLog>();
    steps(300);  // six seconds at rest: every body sleeps
    ASSERT_FALSE(crate->getComponent<RigidBody>()->isAwake());
    ASSERT_FALSE(sleeper->getComponent<RigidBody>()->isAwake());

    onBody->setEnabled(true);
    onHolder->setEnabled(true);
    steps(2);
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(sleeperLog->triggerEnter, 1);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheParentBodyAndMirror) {
    Object* car = box("car", {0, 5}, {2, 0.5f});
    car->getComponent<RigidBody>()->setGravityScale(0);
    Object* nose = world.createObject("nose", car);
    nose->setLocalPosition(Vec2{1.5f, 0});
    nose->addComponent<CircleCollider>()->setRadius(0.25f);
    EXPECT_EQ(nose->getComponent<Collider>()->attachedRigidBody(), car->getComponent<RigidBody>());
    EXPECT_NE(world.physics().overlapPoint({1.5f, 5}), nullptr);
    car->setLocalScale({-1, 1});  // mirrored: the nose points the other way
    EXPECT_EQ(world.physics().overlapPoint({1.5f, 5}), nullptr);
    EXPECT_NE(world.physics().overlapPoint({-1.5f, 5}), nullptr);
}

}  // namespace sb::test
