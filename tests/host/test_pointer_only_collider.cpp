// A pointer-only collider: the pointer's point query finds it where its body is now, and
// nothing else in the physics knows it is there.
#include "host/fixture.h"

namespace sb::test {
namespace {

class PointerOnlyCollider : public HostTest {};

TEST_F(PointerOnlyCollider, ThePointerFindsItOnItsMovingBodyAndNothingElseMeetsIt) {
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

}  // namespace
}  // namespace sb::test
