// The lift: its platform rises 0.05 a rendered frame to the top stop and rests there, goes
// down only from the top, and carries what stands on it.
#include "items/creatures/creatures_fixture.h"
#include "items/machinery/lifter.h"

namespace sb::test {
namespace {

class LifterTest : public CreaturesTest {
protected:
    // A lift built in code whose platform starts at local y = 0.
    Lifter& bareLift() {
        Object* lift = world.createObject("lift");
        world.createObject("platform", lift);
        return *lift->addComponent<Lifter>();
    }
    static float platformY(Lifter& l) { return l.object().child(0)->localPosition().y; }
};

TEST_F(LifterTest, GoRaisesThePlatformToTheTopAndGoBackLowersItToTheBottom) {
    Lifter& lift = bareLift();
    lift.Go();
    frames(1);
    EXPECT_NEAR(platformY(lift), 0.05f, 1e-5f);
    frames(52);
    EXPECT_NEAR(platformY(lift), 2.65f, 1e-4f);
    EXPECT_FALSE(lift.atTop());
    frames(10);
    const float top = platformY(lift);
    EXPECT_GE(top, Lifter::kTop);
    EXPECT_LT(top, Lifter::kTop + Lifter::kStep + 1e-4f);
    EXPECT_TRUE(lift.atTop());
    EXPECT_FALSE(lift.moving());
    frames(30);
    EXPECT_FLOAT_EQ(platformY(lift), top);  // rests there
    lift.GoBack();
    frames(120);
    EXPECT_LE(platformY(lift), Lifter::kBottom);
    EXPECT_GT(platformY(lift), Lifter::kBottom - Lifter::kStep - 1e-4f);
    EXPECT_FALSE(lift.atTop());
    EXPECT_FALSE(lift.moving());
}

// The step is per rendered frame: slow motion does not slow the platform.
TEST_F(LifterTest, ThePlatformMovesAFixedStepPerFrameWhateverTheTimeScale) {
    world.time.setTimeScale(0.25f);
    Lifter& lift = bareLift();
    lift.Go();
    frames(10);
    EXPECT_NEAR(platformY(lift), 0.5f, 1e-4f);
}

TEST_F(LifterTest, GoBackBeforeTheTopHaltsThePlatformAndGoLetsItRiseOn) {
    Lifter& lift = bareLift();
    lift.GoBack();  // never at the top: nothing to lower
    frames(10);
    EXPECT_FLOAT_EQ(platformY(lift), 0);
    lift.Go();
    frames(20);
    lift.GoBack();
    const float halted = platformY(lift);
    frames(20);
    EXPECT_FLOAT_EQ(platformY(lift), halted);
    EXPECT_TRUE(lift.moving());
    lift.Go();
    frames(60);
    EXPECT_TRUE(lift.atTop());
}

// The shipped lift raises a figure standing on its platform to the top stop, keeps it
// there, and brings it down again, all from the buttons on the lift.
TEST_F(LifterTest, TheShippedLiftCarriesAStandingFigureUpAndDown) {
    Object& lift = spawn("lift", {0, 1.0f});
    stick& figure = spawnFigure("Stick", {0, 0.9f});
    runFor(1);
    Object& platform = *lift.child(0);
    const float feet = part(figure, 8).position().y;
    const float start = platform.position().y;
    tapControl(lift, "UpButton");
    runFor(2);
    EXPECT_GE(platform.localPosition().y, Lifter::kTop);
    runFor(2);
    EXPECT_GE(platform.localPosition().y, Lifter::kTop);
    EXPECT_GT(part(figure, 8).position().y, feet + 2.7f);
    EXPECT_TRUE(figure.stay);
    EXPECT_GT(part(figure, 0).position().y, part(figure, 8).position().y + 2);  // carried upright
    tapControl(lift, "DownButton");
    runFor(2);
    EXPECT_NEAR(platform.position().y, start, 0.06f);
    EXPECT_NEAR(part(figure, 8).position().y, feet, 0.1f);
}

// Made in mid-air, the lift falls to the floor with its platform in its place.
TEST_F(LifterTest, ThePlatformStaysWithAFallingLift) {
    Object& lift = spawn("lift", {0, 6});
    runFor(2);
    EXPECT_NEAR(lift.position().y, 1.0f, 0.05f);
    EXPECT_NEAR(lift.child(0)->position().y - lift.position().y, Lifter::kBottom, 0.01f);
    EXPECT_NEAR(lift.child(0)->position().x, lift.position().x, 0.01f);
}

}  // namespace
}  // namespace sb::test
