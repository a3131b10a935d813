// The figure's health, cooldown, cry, limp switch, dying sequence and removal, on a figure
// built in code.
#include <cmath>

#include "figures/figure_contract.h"
#include "game_fixture.h"

namespace sb::test {

// Each test gets a new display and one standing figure at the origin, which the tests then drive
// through its public fields and methods.
class StickTest : public GameTest {
protected:
    StickTest() {
        makeDisplay([this](display& d) {
            // One template for each of the ids 0 to 2; start picks from this list by myId, so the
            // list must be filled before a figure's first frame.
            for (int i = 0; i < 3; ++i) d.stickId.emplace_back(world.createObject("template " + std::to_string(i)));
        });
        figure = makeFigure({0, 0});
        frames(1);  // start: myCopy, own-part collision rules
    }
    float bar() const { return figure->healthBar->localScale().x; }
    stick* figure = nullptr;
};

// At 0.05 s half the cooldown is left and the hit is lost; at 0.11 s it has run out and health
// goes from 9 to 8. A blocked hit leaves canMinus false and the bar alone.
TEST_F(StickTest, SecondHitWithinTheCooldownIsIgnoredAndTheNextOneCounts) {
    figure->minusHealth(1);
    figure->minusHealth(1);
    EXPECT_FLOAT_EQ(figure->health, 9);
    EXPECT_FLOAT_EQ(bar(), 1.75f - 1 / 5.7f);
    EXPECT_FALSE(figure->canMinus);
    runFor(0.05);
    figure->minusHealth(1);
    EXPECT_FLOAT_EQ(figure->health, 9);
    runFor(0.06);
    EXPECT_TRUE(figure->canMinus);
    figure->minusHealth(1);
    EXPECT_FLOAT_EQ(figure->health, 8);
}

// The cooldown is 0.1 s of game time: four times as long in real time at a quarter speed.
TEST_F(StickTest, CooldownStretchesWithTheTimeScale) {
    // 22 frames at a quarter speed are 0.092 s of game time, just short of the cooldown; 25 frames
    // are 0.104 s, just past it.
    world.time.setTimeScale(0.25f);
    figure->minusHealth(1);
    frames(22);  // 0.367 s of real time
    EXPECT_FALSE(figure->canMinus);
    frames(3);
    EXPECT_TRUE(figure->canMinus);
}

// Damage subtracts 1/5.7 from the bar's present scale, 1.75 to 1.5746, while healing recomputes it
// as health times 0.175. The two rates differ slightly, so the bar after damage is not exactly
// health times 0.175. Healing stops at 10 however much is added.
TEST_F(StickTest, BarShrinksFromItselfAndHealingSetsItFromHealth) {
    figure->minusHealth(1);
    EXPECT_NEAR(bar(), 1.5745614f, 1e-6f);
    figure->plusHealth(1);
    EXPECT_EQ(bar(), 10 * 0.175f);
    EXPECT_EQ(figure->health, 10);
    figure->health = 3;
    figure->addHealth(50);
    EXPECT_EQ(figure->health, 10);
}

// A hit of 3 on 1 point would give -2, but the fall sets health to 0. Once limp, nothing clamps it
// again: the next hit gives -3, and a second stayOff leaves that as it is.
TEST_F(StickTest, HealthIsResetToZeroOnlyWhenGoingLimp) {
    figure->health = 1;
    figure->minusHealth(3);
    EXPECT_EQ(figure->health, 0);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->healthBar->activeSelf());
    for (int i : stick::kMotorEntries) EXPECT_FALSE(hinge(*figure, i)->useMotor()) << "entry " << i;
    for (int i : stick::kFrozenEntries) EXPECT_FALSE(body(*figure, i)->freezeRotation()) << "entry " << i;

    // Lets the cooldown run out; without the wait the next hit would be ignored and health would
    // stay 0.
    runFor(0.15);
    figure->minusHealth(3);
    EXPECT_EQ(figure->health, -3);
    figure->stayOff();
    EXPECT_EQ(figure->health, -3);
    // Healing a limp figure changes health and the hidden bar, not the pose.
    figure->plusHealth(5);
    EXPECT_EQ(figure->health, 2);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->healthBar->activeSelf());
}

// The two calls come at the same moment, so damage is taken once, 10 to 8, yet two cries are
// heard. Their pitch follows the time scale.
TEST_F(StickTest, HitWithSoundCriesEvenWhenTheCooldownBlocksTheDamage) {
    world.time.setTimeScale(0.5f);
    figure->minusHealthWithSound(2);
    figure->minusHealthWithSound(2);
    EXPECT_EQ(figure->health, 8);
    auto c = cries(*figure);
    ASSERT_EQ(c.size(), 2u);
    for (const auto& cry : c) EXPECT_EQ(cry.pitch, 0.5f);
}

// The cry is one of the first two clips, each with a fair chance; later clips are for
// other uses.
TEST_F(StickTest, CryChoosesBetweenTheFirstTwoClips) {
    // With one more clip in the list, a choice that reached past the first two would bring the sum
    // below 200. A fair pick gives about 100 each with a deviation near 7, so a count of 60 or
    // less is very unlikely by chance.
    scene->stickDead.push_back(ClipRef{clips[2]->name, clips[2].get()});
    for (int i = 0; i < 200; ++i) cry(*figure);
    int first = 0, second = 0;
    for (const auto& c : cries(*figure)) {
        first += c.clip == "cry1";
        second += c.clip == "cry2";
    }
    EXPECT_EQ(first + second, 200);
    EXPECT_GT(first, 60);
    EXPECT_GT(second, 60);
}

// Breaks come at 0, 0.5 and 1 s and the loop ends at 1.5 s. The figure is still there at 1.9 s and
// gone at 2.1 s; a countdown restarted by the last break would keep it until about 3 s.
TEST_F(StickTest, EveryBrokenJointCriesButTheCountdownRunsFromTheFirst) {
    ObjectRef root = &figure->object();
    for (int i = 0; i < 3; ++i) {
        figure->BrokeJoint();
        runFor(0.5);
    }
    EXPECT_EQ(cries(*figure).size(), 3u);
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->joint);
    runFor(0.4);  // 1.9 s after the first break
    EXPECT_TRUE(root);
    runFor(0.2);
    EXPECT_FALSE(root);
}

// The first two zombie skins take their templates crosswise.
TEST_F(StickTest, ZombieSkinsTakeEveryPartsSpriteFromTheirTemplate) {
    std::vector<ObjectRef> zombies;
    for (const char* name : {"zombie1", "zombie2", "zombie3"}) {
        stick* z = makeFigure({20, 0}, name, false);
        world.makeTemplate(z->object());
        zombies.emplace_back(&z->object());
    }
    scene->zombie1Real = zombies[0];
    scene->zombie2Real = zombies[1];
    scene->zombie3Real = zombies[2];
    // skinOf names the template whose sprites must appear, skin the number that stickSkin must
    // take.
    struct Case {
        void (*change)(stick&);
        const char* skinOf;
        int skin;
    };
    const Case cases[] = {
        {[](stick& s) { s.changeZombie1(); }, "zombie2", 1},
        {[](stick& s) { s.changeZombie2(); }, "zombie1", 2},
        {[](stick& s) { s.changeZombie3(); }, "zombie3", 3},
    };
    for (const Case& c : cases) {
        c.change(*figure);
        EXPECT_EQ(figure->stickSkin, c.skin);
        for (std::size_t i = 0; i < parts().size(); ++i)
            EXPECT_EQ(shownBy(part(*figure, static_cast<int>(i))), std::string(c.skinOf) + " " + parts()[i].name)
                << "skin " << c.skin << ", entry " << i;
    }
}

// Health after each dying step, with the game time it happened at.
struct Step {
    // Game time at the start of the frame in which the health changed.
    double at;
    float health;
};

class DyingTest : public StickTest {
protected:
    // Starts the dying sequence by setting its fields directly, then compares health around every
    // single frame, so a step is recorded in the frame where it happens.
    std::vector<Step> dieFor(float health, double seconds) {
        figure->health = health;
        figure->deathing = true;
        std::vector<Step> steps;
        double until = world.time.time() + seconds;
        while (world.time.time() < until) {
            float before = figure->health;
            frames(1);
            if (figure->health != before) steps.push_back({world.time.time() - 1.0 / 60, figure->health});
        }
        return steps;
    }
};

// Steps of two points, one second apart: 5, 3, 1, and then -1, which going limp turns into 0. The
// other three seconds of the run must bring no further step.
TEST_F(DyingTest, FivePointsTakeThreeStepsAndTheLastOneLeavesItLimpAtZero) {
    double t0 = world.time.time();
    auto steps = dieFor(5, 6);
    ASSERT_EQ(steps.size(), 3u);
    float expected[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].health, expected[i]) << "step " << i + 1;
        EXPECT_NEAR(steps[i].at - t0, i + 1.0, 0.05) << "step " << i + 1;
    }
    EXPECT_EQ(cries(*figure).size(), 3u);  // one per step
    EXPECT_FALSE(figure->stay);
    EXPECT_TRUE(figure->deathing);  // frozen, not finished: steps need a standing figure
    EXPECT_EQ(figure->deathingCount, 3);
}

// 10 goes to 8, 6, 4 and 2; then the sequence ends by itself and clears its counter and timer,
// ready for another run. Six seconds leave room for a fifth step to show up if there were one.
TEST_F(DyingTest, AFullFigureLosesEightPointsInFourStepsAndStaysStanding) {
    auto steps = dieFor(10, 6);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(figure->health, 2);
    EXPECT_TRUE(figure->stay);
    EXPECT_FALSE(figure->deathing);
    EXPECT_EQ(figure->deathingCount, 0);
    EXPECT_EQ(figure->deathingTimer, 0);
}

TEST_F(StickTest, DeleteJointsTearsTheFigureApartAndRemovesItTwoSecondsLater) {
    Object* root = &figure->object();
    figure->deleteJoints();
    EXPECT_FALSE(figure->stay);
    EXPECT_FALSE(figure->joint);
    EXPECT_TRUE(figure->timer);
    // The hinges are looked for after a full frame, not straight after the call.
    frames(1);
    for (const auto& c : figure->childrens) EXPECT_EQ(c->object().getComponent<HingeJoint>(), nullptr);
    // The reference turns false once the object is removed, which a raw pointer could not show.
    ObjectRef ref = root;
    runFor(1.9);
    EXPECT_TRUE(ref);
    runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(StickTest, StartTakesTheTemplateByIdAndStopsOwnPartsColliding) {
    EXPECT_EQ(figure->myCopy, scene->stickId[0]);
    // Switched on only after myId is set, because start reads the id to choose the template.
    stick* third = makeFigure({4, 0}, "Stick3(Clone)", false);
    third->myId = 2;
    third->object().setActive(true);
    frames(1);
    EXPECT_EQ(third->myCopy, scene->stickId[2]);
    Physics& p = world.physics();
    for (auto& a : third->childrens)
        for (auto& b : third->childrens) {
            if (a == b) continue;
            EXPECT_TRUE(p.collisionIgnored(*a, *b));
        }
    // The rule covers pairs within one figure; parts of two different figures still collide.
    EXPECT_FALSE(p.collisionIgnored(*third->childrens[0], *figure->childrens[0]));
}

}  // namespace sb::test
