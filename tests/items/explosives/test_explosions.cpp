// Bombs, explosive barrels and mortar shells going off in the shipped content with real
// physics: what sets them off, what their blast does to bodies, figures and barrels, and
// what is left of them afterwards.
#include <cmath>

#include "items/explosives/blast.h"
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"
#include "host/physics/contact.h"

namespace sb::test {

namespace {
Contact knock(Vec2 velocity) {
    Contact c;
    c.velocity = velocity;
    return c;
}
}  // namespace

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

// A row of barrels 5 apart goes off one by one, 0.2 s of game time per hop; none is armed
// by its own blast. Each explosion slows the game down until the scene controller ends it.
TEST_F(ExplosivesTest, BarrelChainGoesOffHopByHopInSlowMotion) {
    std::vector<Object*> barrels;
    for (int i = 0; i < 3; ++i) barrels.push_back(&spawn("bure2", {5.0f * i, 0.61f}));
    frames(5);
    std::vector<double> wentOff(barrels.size(), -1);
    barrels[0]->getComponent<bureExplode>()->exp = bureExplode::Armed;
    const double armed = world.time.time();
    bool slowSeen = false;
    while (world.time.time() < armed + 1.5) {
        frames(1);
        for (std::size_t i = 0; i < barrels.size(); ++i) {
            if (wentOff[i] >= 0 || !exploded(*barrels[i])) continue;
            wentOff[i] = world.time.time();
            EXPECT_EQ(barrels[i]->getComponent<bureExplode>()->exp, bureExplode::Idle);
            EXPECT_FLOAT_EQ(world.time.timeScale(), 0.25f);
            EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.005f);
            EXPECT_TRUE(scene->slowMotionGo);
            slowSeen = true;
        }
        for (std::size_t i = 0; i < barrels.size(); ++i)  // spent barrels stay idle
            if (wentOff[i] >= 0) {
                EXPECT_EQ(barrels[i]->getComponent<bureExplode>()->exp, bureExplode::Idle);
            }
    }
    ASSERT_TRUE(slowSeen);
    // A barrel armed during the frame the game slowed down also counts that frame's
    // normal-speed time, so a hop may come a frame early.
    const double frame = kFrame + 1e-6;
    EXPECT_NEAR(wentOff[0] - armed, 0.2, kFrame + 1e-6);
    for (std::size_t i = 1; i < barrels.size(); ++i) {
        ASSERT_GE(wentOff[i], 0) << "barrel " << i;
        EXPECT_NEAR(wentOff[i] - wentOff[i - 1], 0.2, frame) << "barrel " << i;
    }
    // The scene controller has put the game back to normal speed by itself.
    EXPECT_FLOAT_EQ(world.time.timeScale(), 1);
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.02f);
    EXPECT_EQ(named("explosionBig(Clone)").size(), 0u);
    EXPECT_EQ(playsOf(*barrels[2]).size(), 1u);
}

// The spent barrel stays, hidden, for the length of its sound; its pitch is left alone.
TEST_F(ExplosivesTest, SpentBarrelStaysForItsSound) {
    Object& barrel = spawn("bure2", {0, 0.6f});
    const ObjectRef live(barrel);
    frames(1);
    auto* b = barrel.getComponent<bureExplode>();
    b->explode();  // not while idle
    EXPECT_FALSE(exploded(barrel));
    b->exp = bureExplode::Exploding;
    b->explode();
    ASSERT_TRUE(exploded(barrel));
    ASSERT_EQ(playsOf(barrel).size(), 1u);
    EXPECT_EQ(playsOf(barrel)[0].clip, "barrel_blast");
    EXPECT_FLOAT_EQ(playsOf(barrel)[0].pitch, 1);
    const float length = b->audioClip.clip->length();
    runFor(length - 0.05);
    EXPECT_TRUE(live);
    runFor(0.1);
    EXPECT_FALSE(live);
}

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
