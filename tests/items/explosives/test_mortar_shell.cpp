// Mortar shells in the shipped content: where they explode, and which explosives they arm.
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"
#include "items/explosives/mortar_shell.h"

namespace sb::test {

// A mortar shell goes off at its first contact of any kind, without slowing the game.
TEST_F(ExplosivesTest, MortarShellExplodesOnTheFloorAndOnAFigure) {
    for (bool onFigure : {false, true}) {
        SCOPED_TRACE(onFigure ? "on a figure" : "on the floor");
        stick* s = onFigure ? &spawnFigure("Stick5", {0, 0}) : nullptr;
        frames(2);
        Object& shell = spawn("mortarShell", {0, onFigure ? 4.0f : 1.0f});
        const ObjectRef live(shell);
        for (int i = 0; i < 60 && !exploded(shell); ++i) steps(1);
        ASSERT_TRUE(exploded(shell));
        // It went off where it touched, its fins (0.34 below its centre) on the floor or on
        // the head (a circle of radius 0.3).
        const float touched = s ? s->childrens[0]->object().position().y + 0.3f : 0.0f;
        EXPECT_NEAR(shell.position().y, touched + 0.34f, 0.05f);
        ASSERT_EQ(playsOf(shell).size(), 1u);
        EXPECT_EQ(named("explosionBig(Clone)").size(), 1u);
        EXPECT_FLOAT_EQ(world.time.timeScale(), 1);
        if (s) {
            EXPECT_TRUE(s->stay);  // Stick5 is not among the first three: it only flies
        }
        runFor(shell.getComponent<AudioSource>()->clipLength() + 0.05);
        EXPECT_FALSE(live);
        if (s) world.destroy(&s->object());
        frames(1);
    }
}

// A barrel near a mortar shell is armed by it and goes off 0.2 s later; a bomb's blast arms
// none.
TEST_F(ExplosivesTest, MortarShellsArmBarrelsAndBombsDoNot) {
    world.physics().setGravity({0, 0});
    Object& barrel = spawn("bure2", {3, 3});
    Object& bomb = spawn("bomb", {0, 3});
    frames(1);
    bomb.getComponent<Bomb>()->onCollisionEnter(knock({8, 0}));
    ASSERT_TRUE(exploded(bomb));
    EXPECT_EQ(barrel.getComponent<bureExplode>()->exp, bureExplode::Idle);
    Object& shell = spawn("mortarShell", {-1, 3});
    Object* block = world.createObject("block");
    block->setPosition({-1, 2.5f});
    block->addComponent<BoxCollider>()->setSize({1, 0.2f});
    shell.getComponent<RigidBody>()->setVelocity({0, -3});
    for (int i = 0; i < 30 && !exploded(shell); ++i) steps(1);
    ASSERT_TRUE(exploded(shell));
    EXPECT_EQ(barrel.getComponent<bureExplode>()->exp, bureExplode::Armed);
    runFor(0.25);
    EXPECT_TRUE(exploded(barrel));
}

}  // namespace sb::test
