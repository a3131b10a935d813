// The alien bugs with their shipped templates, real physics and shipped figures: they
// stand for their first 2 s, then wander at 2 units a second facing their side, keep
// falling while they walk, pass through each other once a "bug1" has set the layer rules,
// chirp (only "bug1") and hurt the standing figures they touch.
#include <cmath>

#include "creatures_fixture.h"
#include "items/creatures/alien.h"

namespace sb::test {
namespace {

class AlienTest : public CreaturesTest {
protected:
    Alien& alienOf(Object& bug) { return *bug.getComponent<Alien>(); }
    RigidBody& bodyOf(Object& o) { return *o.getComponent<RigidBody>(); }
    void runUntilWalking(Alien& a) {
        for (int i = 0; i < 60 * 10 && !a.walking(); ++i) frames(1);
    }
};

TEST_F(AlienTest, StandsForTwoSecondsThenWalksAtTwoUnitsASecondFacingItsSide) {
    Object& bug = spawn("bug1", {0, 0.4f});
    Alien& alien = alienOf(bug);
    const float x = bug.position().x;
    runFor(1.95);
    EXPECT_FALSE(alien.walking());
    EXPECT_NEAR(bug.position().x, x, 0.01f);
    EXPECT_EQ(animatorOf(bug).state, "stand");
    runUntilWalking(alien);
    ASSERT_TRUE(alien.walking());
    EXPECT_GE(world.time.time(), 2.0 - 1e-4);
    EXPECT_EQ(animatorOf(bug).state, "walk");
    EXPECT_EQ(bug.localScale().x, static_cast<float>(alien.facing()));
    frames(2);
    EXPECT_FLOAT_EQ(bodyOf(bug).velocity().x, 2.0f * static_cast<float>(alien.facing()));
}

// Every change turns the bug to its new side, the stops too; a stopped bug is no longer
// driven and comes to rest on the floor. Spells last 2 to 9 s.
TEST_F(AlienTest, EveryChangeFacesTheNewSideAndAStoppedBugComesToRest) {
    Object& bug = spawn("bug2", {0, 0.4f});
    Alien& alien = alienOf(bug);
    int changes = 0, stops = 0;
    bool was = alien.walking();
    double since = 0;
    while (world.time.time() < 60) {
        frames(1);
        if (alien.walking() == was) continue;
        was = alien.walking();
        ++changes;
        stops += !was;
        const double spell = world.time.time() - since;
        since = world.time.time();
        EXPECT_GE(spell, 2 - 1e-3);
        EXPECT_LE(spell, 9 + 0.05);
        EXPECT_EQ(bug.localScale().x, static_cast<float>(alien.facing()));
        if (!was) {
            runFor(0.5);
            EXPECT_NEAR(bodyOf(bug).velocity().x, 0, 0.05f);
        }
    }
    EXPECT_GE(changes, 60 / 9);
    EXPECT_GE(stops, 2);
}

// Each bug draws its own spells, so their walks differ, but within 11.5 s both have been
// on the move long enough to get a unit away from where they were put.
TEST_F(AlienTest, TwoBugsBothWanderOffWithinElevenAndAHalfSeconds) {
    Object& a = spawn("bug1", {-6, 0.4f});
    Object& b = spawn("bug2", {6, 0.4f});
    const Vec2 fromA = a.position(), fromB = b.position();
    runFor(1.95);
    EXPECT_NEAR(a.position().x, fromA.x, 0.01f);  // standing: only settling onto the floor
    EXPECT_NEAR(b.position().x, fromB.x, 0.01f);
    float farA = 0, farB = 0;
    while (world.time.time() < 11.5) {
        frames(1);
        farA = std::max(farA, (a.position() - fromA).length());
        farB = std::max(farB, (b.position() - fromB).length());
    }
    EXPECT_GE(farA, 1);
    EXPECT_GE(farB, 1);
}

// A bug dropped from a height while it walks falls at gravity's pace: only its horizontal
// velocity is driven.
TEST_F(AlienTest, AWalkingBugStillFallsAndLands) {
    Object& bug = spawn("bug2", {0, 0.4f});
    runUntilWalking(alienOf(bug));
    ASSERT_TRUE(alienOf(bug).walking());
    bug.setPosition({bug.position().x, 4});
    frames(20);
    EXPECT_LT(bodyOf(bug).velocity().y, -2);
    EXPECT_FLOAT_EQ(std::fabs(bodyOf(bug).velocity().x), 2);
    runFor(1);
    EXPECT_NEAR(bug.position().y, 0.4f, 0.05f);
}

TEST_F(AlienTest, OnlyBug1Chirps) {
    Object& loud = spawn("bug1", {-6, 0.4f});
    Object& quiet = spawn("bug2", {6, 0.4f});
    runFor(6.9);
    EXPECT_TRUE(playsOf(loud).empty());  // the first chirp comes 7 to 13 s after it is made
    runFor(27.2);                          // 34 s: at least 34 / 13, at most 34 / 7 chirps
    EXPECT_GE(playsOf(loud).size(), 2u);
    EXPECT_LE(playsOf(loud).size(), 4u);
    for (const auto& p : playsOf(loud)) EXPECT_EQ(p.clip, "bug_chirp");
    EXPECT_TRUE(playsOf(quiet).empty());
}

// The layer rules are scene-wide: two bugs on the bugs' layer pass through each other
// once a "bug1" is made, and go on doing so after it is gone. A "bug2" alone leaves the
// rules as they were.
TEST_F(AlienTest, Bug1LetsBugsPassThroughEachOtherForTheRestOfTheRun) {
    spawn("bug2", {0, 0.4f});
    EXPECT_TRUE(world.physics().layersCollide(Alien::kWalkLayer, Alien::kWalkLayer));
    Object& first = spawn("bug1", {-6, 0.4f});
    world.destroy(&first);
    frames(1);
    EXPECT_FALSE(world.physics().layersCollide(Alien::kWalkLayer, Alien::kWalkLayer));
    EXPECT_FALSE(world.physics().layersCollide(Alien::kWalkLayer, Alien::kFeelerLayer));
    EXPECT_TRUE(world.physics().layersCollide(0, Alien::kWalkLayer));  // figures and the room still meet them
    // A bug dropped onto another lands on the floor through it.
    Object& lower = spawn("bug2", {4, 0.4f});
    Object& upper = spawn("bug2", {4, 1.5f});
    runFor(1);
    EXPECT_NEAR(lower.position().y, 0.4f, 0.05f);
    EXPECT_NEAR(upper.position().y, 0.4f, 0.05f);
}

// The touch goes through the bug's trigger as the contact begins: a standing figure cries
// (at its voice's own pitch) and loses 1 point; a limp one, or a box, is left alone.
TEST_F(AlienTest, ABugTouchingAStandingFigureMakesItCryAndLoseAPoint) {
    world.time.setTimeScale(0.5f);
    stick& standing = spawnFigure("Stick", {-6, 0});
    stick& limp = spawnFigure("Stick2", {6, 0});
    limp.stayOff();
    runFor(0.2);
    const float limpHealth = limp.health;
    spawn("bug1", {-6, 0.4f});
    spawn("bug2", {6, 0.4f});
    spawn("box", {0, 0.5f});
    runFor(0.3);
    // Every part the feelers meet begins a contact and a cry; the figure's own cooldown
    // lets one point go.
    EXPECT_FLOAT_EQ(standing.health, 9);
    ASSERT_FALSE(cries(standing).empty());
    for (const auto& c : cries(standing)) EXPECT_FLOAT_EQ(c.pitch, 1.0f);
    EXPECT_FLOAT_EQ(limp.health, limpHealth);
    EXPECT_TRUE(cries(limp).empty());
}

}  // namespace
}  // namespace sb::test
