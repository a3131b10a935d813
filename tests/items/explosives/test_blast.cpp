// What a blast in the shipped content does to the figures, limp or standing, and to the
// blood around it.
#include "items/explosives/blast.h"
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"

namespace sb::test {

// Bombs knock out all six figure kinds, barrels and mortar shells only the first three;
// every blast pushes the figure.
TEST_F(ExplosivesTest, WhichFiguresABlastKnocksOut) {
    struct Case {
        const char* figure;
        const char* item;
        bool limp;
    };
    const Case cases[] = {
        {"Stick4", "bomb", true},   {"Stick4", "bure2", false},  {"Stick4", "mortarShell", false},
        {"Stick", "bomb", true},    {"Stick3", "bure2", true},   {"Stick2", "mortarShell", true},
        {"Stick6", "grenade", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " by " + c.item);
        stick& s = spawnFigure(c.figure, {0, 0});
        frames(2);
        Object& item = spawn(c.item, {-3, 2});
        if (auto* bomb = item.getComponent<Bomb>()) bomb->onCollisionEnter(knock({0, -6}));
        if (auto* barrel = item.getComponent<bureExplode>()) {
            barrel->exp = bureExplode::Exploding;
            barrel->explode();
        }
        if (std::string(c.item) == "mortarShell") {  // it goes off at its first contact
            Object* block = world.createObject("block");
            block->setPosition({-3, 1.5f});
            block->addComponent<BoxCollider>()->setSize({1, 0.2f});
            for (int i = 0; i < 60 && !exploded(item); ++i) steps(1);
            world.destroy(block);
        }
        ASSERT_TRUE(exploded(item));
        EXPECT_EQ(!s.stay, c.limp);
        EXPECT_EQ(s.health, c.limp ? 0 : stick::kFullHealth);
        steps(1);
        EXPECT_GT(speed(torso(s)), 2);
        world.destroy(&s.object());
        world.destroy(&item);
        normalSpeed();
        frames(1);
    }
}

// The blast passes over blood splashes and pushes limp figures without knocking them out
// a second time.
TEST_F(ExplosivesTest, BlastSkipsBloodAndPushesLimpFiguresWithoutKnockingThemOutAgain) {
    world.physics().setGravity({0, 0});
    Object& splash = *world.instantiate(tmpl("blood"), Placement{Vec2{2, 3}, 0.0f, nullptr, false});
    splash.getComponent<blood>()->setEnabled(false);  // its droplets stay where they are
    splash.setActive(true);
    stick& limp = spawnFigure("Stick", {-3, 0});
    stick& standing = spawnFigure("Stick2", {4, 0});
    frames(1);
    limp.stayOff();
    limp.health = -3;  // hurt further while limp
    for (const auto& c : limp.childrens) c->object().getComponent<RigidBody>()->setVelocity({});
    std::vector<RigidBody*> droplets = splash.getComponentsInChildren<RigidBody>();
    ASSERT_GE(droplets.size(), 2u);

    int knockedOut = 0;
    blast(world, {0, 2.5f}, BlastSpec{6, 1500, FigureKinds::All, false}, nullptr, [&](Collider&) { ++knockedOut; });
    steps(1);
    for (RigidBody* d : droplets) EXPECT_LT(d->velocity().length(), 1e-3f) << d->object().name();
    EXPECT_EQ(limp.health, -3);
    EXPECT_LT(torso(limp).getComponent<RigidBody>()->velocity().x, -2);
    EXPECT_FALSE(standing.stay);
    EXPECT_EQ(knockedOut, 1);  // the standing figure, once
}

}  // namespace sb::test
