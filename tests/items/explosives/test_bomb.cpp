// Bombs in the shipped content with real physics: what sets them off, the bombs of their
// kind they set off, and turning with a tank.
#include <utility>

#include "items/explosives/bomb.h"
#include "items/explosives/explosives_fixture.h"

namespace sb::test {

TEST(BombKnockTest, FasterThanFourVerticallyOrSixHorizontally) {
    struct Case {
        Vec2 velocity;
        bool explodes;
    };
    const Case cases[] = {
        {{0, -4}, false},   {{0, 4}, false},     {{0, -4.01f}, true}, {{0, 4.01f}, true},
        {{6, -4}, false},   {{-6, 3.9f}, false}, {{6.01f, 0}, true},  {{-6.01f, 0}, true},
        {{-5.9f, -4.5f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bomb::knockedHard(c.velocity), c.explodes) << c.velocity.x << ", " << c.velocity.y;
}

// Dropped on the floor or thrown at a wall, with the velocity the contact began with.
TEST_F(ExplosivesTest, BombExplodesWhenItLandsOrHitsAWallHardEnough) {
    Object* wall = world.createObject("wall");
    wall->setPosition({20, 5});
    wall->addComponent<BoxCollider>()->setSize({1, 10});
    struct Case {
        const char* what;
        Vec2 at, velocity;
        bool explodes;
    };
    const Case cases[] = {
        {"landing at 4.5", {0, 0.42f}, {0, -4.5f}, true},
        {"landing at 3", {0, 0.42f}, {0, -3}, false},
        {"hitting the wall at 7", {19.0f, 3}, {7, 0}, true},
        {"hitting the wall at 5", {19.0f, 3}, {5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Thrown at the wall without falling, so the wall is what it meets first.
        const bool atWall = c.at.x > 10;
        world.physics().setGravity({0, atWall ? 0.0f : -9.81f});
        Object& bomb = spawn("bomb", c.at);
        const ObjectRef live(bomb);
        bomb.getComponent<RigidBody>()->setVelocity(c.velocity);
        for (int i = 0; i < 20 && !exploded(bomb); ++i) steps(1);
        EXPECT_EQ(exploded(bomb), c.explodes);
        EXPECT_EQ(playsOf(bomb).size(), c.explodes ? 1u : 0u);
        EXPECT_EQ(named("explosion(Clone)").size(), c.explodes ? 1u : 0u);
        runFor(2.1);  // the spent bomb and its effect are gone by now
        EXPECT_EQ(!live, c.explodes);
        if (!c.explodes) {
            EXPECT_LT(speed(bomb), 0.5f);  // it came to rest, still live
            world.destroy(&bomb);
            frames(1);
        }
        EXPECT_TRUE(named("explosion(Clone)").empty());
    }
}

// The knocked bomb takes every bomb of its name within 6 with it, in the same moment, each
// at its own place and all with the knocked bomb's force; farther ones are only pushed.
TEST_F(ExplosivesTest, KnockedBombSetsOffTheSameBombsAroundItWithItsForce) {
    world.physics().setGravity({0, 0});
    world.time.setTimeScale(0.5f);
    Object& knocked = spawn("bomb", {0, 5});
    Object& near = spawn("bomb", {5, 5});
    Object& far = spawn("bomb", {7, 5});       // 7 from the knocked bomb, 2 from the near one
    Object& other = spawn("dynamite", {0, 8}); // another kind is only pushed
    near.getComponent<Bomb>()->force = 10;     // the knocked bomb's force counts for all
    Object* probe = world.createObject("probe");  // within 6 of the near bomb only
    probe->setPosition({10.5f, 5});
    auto* probeBody = probe->addComponent<RigidBody>();
    probe->addComponent<CircleCollider>()->setRadius(0.1f);
    frames(1);

    knocked.getComponent<Bomb>()->onCollisionEnter(knock({0, -5}));
    for (Object* o : {&knocked, &near}) {
        EXPECT_TRUE(exploded(*o)) << o->name();
        for (Collider* c : o->getComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled());
        ASSERT_EQ(playsOf(*o).size(), 1u);
        EXPECT_FLOAT_EQ(playsOf(*o)[0].pitch, 0.5f);
    }
    std::vector<Object*> shown = named("explosion(Clone)");
    ASSERT_EQ(shown.size(), 2u);
    if (shown[0]->position().x > shown[1]->position().x) std::swap(shown[0], shown[1]);
    EXPECT_EQ(shown[0]->position(), (Vec2{0, 5}));
    EXPECT_EQ(shown[1]->position(), (Vec2{5, 5}));
    for (Object* e : shown) EXPECT_EQ(e->localScale(), (Vec2{4, 4}));
    EXPECT_FALSE(exploded(far));
    EXPECT_FALSE(exploded(other));

    steps(1);
    // The knocked bomb's force for one step on a body of mass 1, away from the near bomb.
    const float force = static_cast<float>(knocked.getComponent<Bomb>()->force);
    ASSERT_GT(force, 10 * 2);
    EXPECT_NEAR(probeBody->velocity().x, force * world.time.fixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(probeBody->velocity().y, 0, 1e-3f);
    EXPECT_GT(far.getComponent<RigidBody>()->velocity().x, 1);
    EXPECT_GT(speed(other), 1);
    EXPECT_EQ(playsOf(far).size() + playsOf(other).size(), 0u);
}

// A bomb the query finds through two of its colliders still goes off once: one sound, one
// explosion, one push on what is around it.
TEST_F(ExplosivesTest, ABombWithTwoCollidersExplodesOnce) {
    world.physics().setGravity({0, 0});
    Object& bomb = spawn("bomb", {0, 5});
    bomb.addComponent<CircleCollider>()->setRadius(0.2f);
    Object* probe = world.createObject("probe");
    probe->setPosition({3, 5});
    auto* probeBody = probe->addComponent<RigidBody>();
    probe->addComponent<CircleCollider>()->setRadius(0.1f);
    frames(1);

    bomb.getComponent<Bomb>()->onCollisionEnter(knock({0, -5}));
    EXPECT_EQ(playsOf(bomb).size(), 1u);
    EXPECT_EQ(named("explosion(Clone)").size(), 1u);
    steps(1);
    const float force = static_cast<float>(bomb.getComponent<Bomb>()->force);
    EXPECT_NEAR(probeBody->velocity().x, force * world.time.fixedDeltaTime(), 1e-3f);
}

// The tank launchers turn a new shell with its tank.
TEST_F(ExplosivesTest, RotateAroundTurnsPositionAndOrientation) {
    Object& shell = spawn("tankShell", {7, 1.55f});
    shell.getComponent<RigidBody>()->setGravityScale(0);
    shell.getComponent<Bomb>()->RotateAround({1, 1}, 30);
    const Vec2 expected = Vec2{1, 1} + rotate(Vec2{6, 0.55f}, 30);
    EXPECT_NEAR(shell.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(shell.position().y, expected.y, 1e-4f);
    EXPECT_NEAR(shell.rotation(), 30, 1e-3f);
    shell.getComponent<Bomb>()->RotateAround({1, 1}, -30);
    EXPECT_NEAR(shell.position().x, 7, 1e-4f);
    EXPECT_NEAR(shell.rotation(), 0, 1e-3f);
    steps(1);  // the body follows the turned object
    EXPECT_NEAR(shell.position().y, 1.55f, 1e-3f);
}

}  // namespace sb::test
