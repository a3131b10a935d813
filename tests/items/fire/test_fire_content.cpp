// The shipped burning barrel and campfire with shipped figures and real physics: the
// barrel knocks out the first kinds of figure that touch it and smokes; its flames are
// above its mouth, out of reach of a figure standing beside it; two figures standing in a
// campfire's flames share its cooldown, and go on burning asleep.
#include "game_fixture.h"
#include "items/fire/bure_fire.h"

namespace sb::test {

class FireContentTest : public GameTest {
protected:
    FireContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) { useShippedFigures(d); });
        floor();
    }
    static constexpr float kBarrelPivot = 0.61f;  // half the drum's height, and a hair
    // Feet this far from the axis touch the barrel's side (and just reach a campfire's
    // flames), and a little closer press on it.
    static constexpr float kBeside = 0.8f, kTouching = 0.74f;
    std::size_t shippedPuffs() const { return named("bureDim(Clone)").size(); }
};

TEST_F(FireContentTest, TheBarrelKnocksOutAStick2BesideItButNotAStick5AndSmokes) {
    Object& barrel = spawn("bure1", {0, kBarrelPivot});
    stick& first = spawnFigure("Stick2", {-kTouching, 0});
    stick& fifth = spawnFigure("Stick5", {kBeside, 0});
    runFor(0.2);
    EXPECT_FALSE(first.stay);
    EXPECT_EQ(first.health, 0);
    ASSERT_EQ(playsOf(barrel).size(), 1u);
    const std::string knock = playsOf(barrel)[0].clip;
    EXPECT_TRUE(knock == "fire_whoosh" || knock == "fire_sizzle") << knock;

    runFor(1.7);  // 1.9 s in all: puffs made at 0.6, 1.2 and 1.8 s, none yet 2 s old
    EXPECT_EQ(shippedPuffs(), 6u);
    EXPECT_TRUE(fifth.stay);
    EXPECT_EQ(fifth.health, 10) << "a figure standing beside the barrel is out of its flames";
    EXPECT_TRUE(cries(fifth).empty());
    EXPECT_EQ(playsOf(barrel).size(), 1u);
    for (Object* p : named("bureDim(Clone)")) EXPECT_GT(p->position().y, 0.4f) << "puffs rise";
    EXPECT_EQ(world.faults.total(), 0);
}

// A figure held in the barrel's flames burns there; the barrel's own flames are a fire.
TEST_F(FireContentTest, AFigureHeldInTheBarrelsFlamesBurns) {
    spawn("bure1", {0, kBarrelPivot});
    stick& figure = spawnFigure("Stick4", {-3, 0});
    frames(1);
    Object& head = part(figure, 0);
    for (int i = 0; i < 60; ++i) {  // the head kept over the drum's mouth, as a drag would
        head.getComponent<RigidBody>()->movePosition({0, kBarrelPivot + 1.1f});
        frames(1);
    }
    EXPECT_LT(figure.health, 10);
    EXPECT_FALSE(cries(figure).empty());
}

TEST_F(FireContentTest, TwoFiguresStandingInACampfireShareItsCooldown) {
    spawn("vatra", {0, 0.01f});
    stick& a = spawnFigure("Stick4", {-kBeside, 0});
    stick& b = spawnFigure("Stick6", {kBeside, 0});
    std::vector<double> burns;
    float before = a.health + b.health;
    const double until = world.time.time() + 2.0;
    while (world.time.time() < until - 1e-6) {
        frames(1);
        if (a.health + b.health < before) burns.push_back(world.time.time());
        before = a.health + b.health;
    }
    const float lost = 20 - a.health - b.health;
    EXPECT_GE(lost, 10);
    EXPECT_LE(lost, 12);
    for (std::size_t i = 1; i < burns.size(); ++i) EXPECT_GE(burns[i] - burns[i - 1], bureFire::kCooldown - 1e-4);
    EXPECT_TRUE(a.stay || b.stay) << "one of them still stands";

    EXPECT_EQ(world.faults.total(), 0);
}

// A figure given health to last stands still in the campfire until it sleeps, and burns on.
TEST_F(FireContentTest, AFigureAsleepInTheCampfireKeepsBurning) {
    spawn("vatra", {0, 0.01f});
    stick& figure = spawnFigure("Stick6", {kBeside, 0});
    figure.health = 500;
    runFor(5);
    ASSERT_TRUE(asleep(figure.object()));
    const float before = figure.health;
    const std::size_t cried = cries(figure).size();
    runFor(2);
    EXPECT_TRUE(asleep(figure.object()));
    EXPECT_LE(figure.health, before - 8);  // four burns or five, as the cooldown falls between steps
    EXPECT_GE(cries(figure).size(), cried + 4);
    EXPECT_TRUE(figure.stay);
}

}  // namespace sb::test
