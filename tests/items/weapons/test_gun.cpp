// Laser guns, with the shipped templates and figures: held level at a standing figure,
// each charges for its own delay, beams for 0.15 s and hurts by its own damage.
#include <cmath>
#include <vector>

#include "items/weapons/gun.h"
#include "items/weapons/shipped_held_fixture.h"

namespace sb::test {

class GunTest : public ShippedHeldTest {
protected:
    // Runs `n` frames, noting the game time of each frame at which the beam came on.
    std::vector<double> beamsOver(Object& gun, int n) {
        std::vector<double> on;
        bool was = gun.child(0)->activeSelf();
        for (int i = 0; i < n; ++i) {
            frames(1);
            const bool is = gun.child(0)->activeSelf();
            if (is && !was) on.push_back(world.time.time());
            was = is;
        }
        return on;
    }
    // A standing figure five units ahead of a gun held level at the height of its torso.
    struct Range {
        stick* target;
        Object* gun;
        double pressedAt;
    };
    Range range(const std::string& gunName, float figureX = 5) {
        stick& s = figure({figureX, 0});
        frames(20);
        Object& gun = holdLevel(gunName, {0, torso(s).position().y});
        return {&s, &gun, world.time.time()};
    }
};

TEST_F(GunTest, EachGunChargesForItsDelayThenHurtsByItsDamage) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "laser" + std::to_string(i + 1);
        ASSERT_NE(world.findTemplate(name), nullptr);
        EXPECT_EQ(world.findTemplate(name)->getComponent<Gun>()->gunIndex, i);
        const Gun::Model m = *Gun::model(i);
        Range r = range(name);
        const auto beams = beamsOver(*r.gun, static_cast<int>(std::ceil((m.chargingDelay + 0.1) * 60)));
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_NEAR(beams[0] - r.pressedAt, m.chargingDelay, 1.5 / 60);
        EXPECT_EQ(playsOf(*r.gun).size(), 1u);
        frames(3);
        EXPECT_FLOAT_EQ(r.target->health, stick::kFullHealth - m.damage);
        EXPECT_TRUE(r.target->stay);
        EXPECT_FALSE(cries(*r.target).empty());
        letGo(r.gun->position());
        world.destroy(&r.target->object());
        world.destroy(r.gun);
        frames(1);
        audio.clearPlays();
    }
}

// Gun 5 held for a second beams at 0.2, 0.55 and 0.9 s after the press, each beam 0.15 s.
TEST_F(GunTest, GunFiveHeldForSixtyFramesBeamsThreeTimes) {
    Range r = range("laser6" /* gunIndex 5 */);
    ASSERT_EQ(r.gun->getComponent<Gun>()->gunIndex, 5);
    int shownFrames = 0;
    std::vector<double> beams;
    bool was = false;
    for (int i = 0; i < 59; ++i) {
        frames(1);
        const bool is = r.gun->child(0)->activeSelf();
        shownFrames += is;
        if (is && !was) beams.push_back(world.time.time() - r.pressedAt);
        was = is;
    }
    letGo(r.gun->position());
    const auto after = beamsOver(*r.gun, 60);
    ASSERT_EQ(beams.size(), 3u);
    const double expected[] = {0.2, 0.55, 0.9};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(beams[k], expected[k], 1.5 / 60) << k;
    EXPECT_NEAR(shownFrames, 27, 3);  // 0.15 s, or 9 frames, per beam
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(playsOf(*r.gun).size(), 3u);
    EXPECT_NEAR(r.target->health, stick::kFullHealth - 3 * 1.8f, 1e-4);
}

// Gun 3 charges for 2.5 s: let go after 2 s, it never beams.
TEST_F(GunTest, GunThreeReleasedAfterTwoSecondsNeverBeams) {
    Range r = range("laser4" /* gunIndex 3 */);
    ASSERT_EQ(r.gun->getComponent<Gun>()->gunIndex, 3);
    auto beams = beamsOver(*r.gun, 120);
    letGo(r.gun->position());
    const auto after = beamsOver(*r.gun, 180);
    EXPECT_TRUE(beams.empty());
    EXPECT_TRUE(after.empty());
    EXPECT_TRUE(playsOf(*r.gun).empty());
    EXPECT_EQ(r.target->health, stick::kFullHealth);
}

// Let go and picked up again while charging, the gun keeps one cadence: the first hold's
// charge ends unfired and the new hold's beams come every delay + 0.15 s.
TEST_F(GunTest, ARegrabWhileChargingDoesNotStackShots) {
    Range r = range("laser2" /* 0.4 s */);
    frames(12);
    letGo(r.gun->position());
    frames(2);
    grab(*r.gun);
    const double regrabbed = world.time.time();
    const auto beams = beamsOver(*r.gun, 120);  // 2 s: at 0.4, 0.95, 1.5 s
    ASSERT_EQ(beams.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(beams[k] - regrabbed, 0.4 + k * 0.55, 1.5 / 60) << k;
}

// A beam across a limp figure does nothing to it and draws no cry.
TEST_F(GunTest, ALimpFigureInTheBeamIsLeftAlone) {
    stick& s = figure({5, 0});
    frames(5);
    s.stayOff();
    frames(60);
    const float health = s.health;
    Object& gun = holdLevel("laser6", {0, torso(s).position().y});
    const auto beams = beamsOver(gun, 60);
    EXPECT_EQ(beams.size(), 3u);
    EXPECT_EQ(s.health, health);
    EXPECT_TRUE(cries(s).empty());
}

// An index outside the table fires without charging: the beam goes off and on again at
// once every 0.15 s, so it stays in view; it does no damage, though a standing figure in
// it still cries at each shot.
TEST_F(GunTest, AnUnknownIndexBeamsContinuouslyWithoutDamage) {
    stick& s = figure({5, 0});
    frames(20);
    world.findTemplate("laser1")->getComponent<Gun>()->gunIndex = 8;  // read as a gun is made
    Object& eight = holdLevel("laser1", {0, torso(s).position().y});
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        shown += eight.child(0)->activeSelf();
    }
    EXPECT_EQ(shown, 60);
    EXPECT_EQ(playsOf(eight).size(), 7u);  // at 0, 0.15, ... 0.9 s
    EXPECT_EQ(s.health, stick::kFullHealth);
    EXPECT_GE(cries(s).size(), 6u);
}

}  // namespace sb::test
