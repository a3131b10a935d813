// The rotator turns about the vertical axis by game time, from where it started.
#include "items/spinning/rotate.h"
#include "items/spinning/spinning_fixture.h"

namespace sb::test {

TEST_F(SpinningTest, RotatorTurnsAHundredDegreesASecondOfGameTime) {
    auto* r = makeItem<Rotate>("globus(Clone)", {0, 0}, 15);
    r->object().rotationY = 30;
    r->object().rotationX = 5;
    // The first frame's time counts too: it runs after start in the same frame.
    runFor(1);
    EXPECT_NEAR(r->object().rotationY, 130, 0.01f);
    EXPECT_FLOAT_EQ(r->object().rotationX, 5);
    EXPECT_FLOAT_EQ(r->object().rotation(), 15);

    world.time.setTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) frames(1);  // one real second, half a second of game time
    EXPECT_NEAR(r->object().rotationY, 180, 0.01f);
}

}  // namespace sb::test
