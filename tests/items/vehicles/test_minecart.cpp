// The mine cart: 3 s of push by `velocity`, its sign kept or a side drawn at each start;
// every start runs its own stop.
#include <set>

#include "items/vehicles/minecart.h"
#include "items/vehicles/vehicles_fixture.h"

namespace sb::test {

class MinecartTest : public VehiclesTest {
protected:
    Minecart& cart(float velocity, bool randomSide, float scaleX = 1) {
        auto& c = makeVehicle<Minecart>("minecart(Clone)", scaleX);
        c.velocity = velocity;
        c.randomSide = randomSide;
        return c;
    }
    static constexpr int kDriveFrames = 180;  // 3 s at 60 frames a second
};

// Without randomSide the sign of `velocity` alone decides, whichever way the cart faces:
// a negative one drives towards -x at every start, for 3 s each time.
TEST_F(MinecartTest, WithoutRandomSideTheSignOfVelocityDecides) {
    for (float scaleX : {1.0f, -1.0f}) {
        SCOPED_TRACE(scaleX);
        auto& c = cart(-400, false, scaleX);
        for (int start = 1; start <= 3; ++start) {
            c.Go();
            auto seen = drive(3.5, [&] { return c.go; });
            EXPECT_NEAR(lastFrame(seen), kDriveFrames, 1);
            EXPECT_NEAR(bodyOf(c).velocity().x, start * speedAfter(kDriveFrames, -400), 1e-3f);
            EXPECT_FLOAT_EQ(bodyOf(c).velocity().y, 0);
        }
        c.object().setActive(false);
    }
}

// With randomSide each start drives a full 3 s towards one side, +velocity or -velocity,
// and over many starts both sides come up about as often.
TEST_F(MinecartTest, WithRandomSideEachStartDrawsASide) {
    auto& c = cart(400, true);
    int right = 0;
    constexpr int kStarts = 40;
    for (int i = 0; i < kStarts; ++i) {
        bodyOf(c).setVelocity({0, 0});
        c.Go();
        drive(3.1, [] { return true; });
        const float vx = bodyOf(c).velocity().x;
        EXPECT_NEAR(std::abs(vx), speedAfter(kDriveFrames, 400), 1e-3f);
        right += vx > 0;
    }
    EXPECT_GT(right, kStarts / 5);
    EXPECT_LT(right, kStarts - kStarts / 5);
}

// Started again a second into a drive, the cart takes the newly drawn side at once and
// still stops 3 s after the first start.
TEST_F(MinecartTest, ASecondStartMayTurnItRoundButEndsWithTheFirst) {
    bool turned = false;
    for (int attempt = 0; attempt < 20 && !turned; ++attempt) {
        auto& c = cart(400, true);
        c.Go();
        drive(1, [] { return true; });
        const float firstSide = bodyOf(c).velocity().x > 0 ? 1.0f : -1.0f;
        c.Go();
        const float before = bodyOf(c).velocity().x;
        auto seen = drive(2.5, [&] { return c.go; });
        const float secondSide = bodyOf(c).velocity().x > before ? 1.0f : -1.0f;
        EXPECT_NEAR(60 + lastFrame(seen), kDriveFrames, 1);
        // (the first side's last push may still be waiting for its physics step)
        EXPECT_NEAR(bodyOf(c).velocity().x - before, secondSide * speedAfter(120, 400), speedAfter(1, 400) + 1e-3f);
        turned = secondSide != firstSide;
        c.object().setActive(false);
    }
    EXPECT_TRUE(turned) << "no second start drew the other side in 20 tries";
}

}  // namespace sb::test
