// Colliders on the host's bodies: switched on among sleeping bodies, riding on a parent's
// body, mirrored by a negative scale, following a scale that swings every step.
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
    car->setLocalScale({0.5f, 1});  // and back, at half the length
    EXPECT_NE(world.physics().overlapPoint({0.75f, 5}), nullptr);
    EXPECT_EQ(world.physics().overlapPoint({-0.75f, 5}), nullptr);
}

// A one-sided shape follows a mirroring scale too (a polygon's winding turns over).
TEST_F(PhysicsTest, APolygonMirrorsAndSqueezesWithItsScale) {
    Object* wedge = world.createObject("wedge");
    auto* poly = wedge->addComponent<PolygonCollider>();
    poly->setPoints({{0, 0}, {2, 0}, {0, 1}});
    EXPECT_NE(world.physics().overlapPoint({1.5f, 0.1f}), nullptr);
    wedge->setLocalScale({-1, 1});
    EXPECT_EQ(world.physics().overlapPoint({1.5f, 0.1f}), nullptr);
    EXPECT_NE(world.physics().overlapPoint({-1.5f, 0.1f}), nullptr);
    wedge->setLocalScale({0, 1});  // flat for a moment: keeps its last shape, no fault
    EXPECT_TRUE(world.faults.entries().empty());
    wedge->setLocalScale({0.5f, 1});
    EXPECT_NE(world.physics().overlapPoint({0.9f, 0.1f}), nullptr);
    EXPECT_EQ(world.physics().overlapPoint({1.1f, 0.1f}), nullptr);
}

// A collider whose object's scale swings every step (a spinning blade drawn by its
// horizontal scale) keeps the contacts it is in: one enter, stays, one exit when they
// part, through scale 0 and through mirroring.
TEST_F(PhysicsTest, AColliderRescaledEveryStepKeepsItsContacts) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        World w{7};  // each case in a world of its own
        Object* blade = w.createObject("blade");
        blade->addComponent<BoxCollider>()->setSize({2, 0.5f});
        blade->getComponent<BoxCollider>()->setTrigger(trigger);
        auto* log = blade->addComponent<ContactLog>();
        Object* body = w.createObject("body");
        body->setPosition({0, trigger ? 0.0f : 0.5f});
        body->addComponent<RigidBody>()->setGravityScale(trigger ? 0.0f : 1.0f);
        body->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
        auto step = [&] { w.frame(w.time.fixedDeltaTime()); };
        float sx = 1, d = -0.25f;
        for (int i = 0; i < 120; ++i) {
            blade->setLocalScale({sx, 1});  // 1, 0.75 ... 0 ... -1 and back
            step();
            sx += d;
            if (sx <= -1 || sx >= 1) d = -d;
        }
        const int enters = trigger ? log->triggerEnter : log->collisionEnter;
        const int stays = trigger ? log->triggerStay : log->collisionStay;
        const int exits = trigger ? log->triggerExit : log->collisionExit;
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        EXPECT_GE(stays, 118);
        body->getComponent<RigidBody>()->setGravityScale(0);
        body->getComponent<RigidBody>()->setVelocity({0, 20});
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(trigger ? log->triggerExit : log->collisionExit, 1);
        EXPECT_EQ(trigger ? log->triggerEnter : log->collisionEnter, 1);
    }
}



// A pointer-only collider: the pointer's point query finds it where its body is now, and
// nothing else in the physics knows it is there.
TEST_F(PhysicsTest, APointerOnlyColliderIsFoundByThePointerAndMetByNothing) {
    floor();
    // A plank whose pointer-only collider reaches a unit out to the right of it.
    Object* plank = box("plank", {0, 3}, {1, 0.2f});
    auto* reach = plank->addComponent<PolygonCollider>();
    reach->setPoints({{0.5f, -0.1f}, {1.5f, -0.1f}, {1.5f, 0.1f}, {0.5f, 0.1f}});
    reach->setPointerOnly(true);
    Physics& physics = world.physics();
    EXPECT_EQ(physics.overlapPoint({1.2f, 3}), reach);
    EXPECT_TRUE(physics.overlapCircleAll({1.2f, 3}, 0.05f).empty());

    // A ball dropped onto the reach falls through it to the floor.
    Object* ball = world.createObject("ball");
    ball->setPosition({1.2f, 5});
    ball->addComponent<RigidBody>();
    ball->addComponent<CircleCollider>()->setRadius(0.1f);
    frames(120);
    EXPECT_LT(ball->position().y, 0.2f);
    EXPECT_GT(ball->position().y, 0.0f);

    // The plank has fallen to the floor too; the reach went with it, and its mass is the
    // plank's alone (the reach adds no weight off to one side: the plank lies flat).
    EXPECT_NEAR(plank->position().y, 0.1f, 0.02f);
    EXPECT_NEAR(plank->rotation(), 0, 0.5f);
    EXPECT_EQ(physics.overlapPoint({1.45f, plank->position().y}), reach);  // beside the ball
    EXPECT_EQ(physics.overlapPoint({1.2f, 3}), nullptr);

    reach->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({1.45f, plank->position().y}), nullptr);
}

}  // namespace sb::test
