// The propeller: the blades' horizontal scale swings by 0.4 a rendered frame between
// -0.2 and 1.4 whatever the time scale, and a figure resting against them is torn apart
// once and scattered, its touching part pushed sideways on every step of the contact.
#include <cmath>
#include <set>

#include "items/blades/blades_fixture.h"
#include "items/blades/propeler.h"

namespace sb::test {

class PropelerTest : public BladesTest {
protected:
    PropelerTest() { blades = makeItem<Propeler>("Blades", {0, 0}); }
    Propeler* blades = nullptr;
};

TEST_F(PropelerTest, BladesSwingBetweenMinusPointTwoAndOnePointFourEveryFrame) {
    world.time.setTimeScale(0.25f);  // slow motion does not slow the picture
    const float expected[] = {0.6f, 0.2f, -0.2f, 0.2f, 0.6f, 1.0f, 1.4f, 1.0f, 0.6f};
    for (float x : expected) {
        frames(1);
        EXPECT_NEAR(blades->object().localScale().x, x, 1e-4f);
        EXPECT_EQ(blades->object().localScale().y, 1);
    }
    float lo = 10, hi = -10;
    for (int i = 0; i < 5000; ++i) {
        frames(1, i % 3 ? kFrame : 0.3f);  // long frames too: the swing counts frames
        lo = std::min(lo, blades->object().localScale().x);
        hi = std::max(hi, blades->object().localScale().x);
    }
    EXPECT_NEAR(lo, -0.2f, 1e-4f);
    EXPECT_NEAR(hi, 1.4f, 1e-4f);
}

// Every part of the figure is thrown with (1000 a, 1000 b), a in -2..1 and b in 0..2; the
// part resting on the blades is pushed by 2000 to one side on top of that.
TEST_F(PropelerTest, TearsAFigureOnceAndScattersEveryPart) {
    stick& figure = *looseFigure(11, {3, 0});
    steps(1);
    const std::set<float> across = {-2000, -1000, 0, 1000}, up = {0, 1000, 2000};
    std::set<float> seenAcross;
    blades->onCollisionStay(touching(part(figure, 5)));
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    steps(1);
    for (int i = 0; i < 11; ++i) {
        Vec2 f = forceOf(body(figure, i)->velocity());
        if (i == 5) f.x -= f.x >= 0 ? Propeler::kPush : -Propeler::kPush;  // the scatter never reaches +2000
        EXPECT_TRUE(across.count(std::round(f.x))) << i << ": " << f.x;
        EXPECT_TRUE(up.count(std::round(f.y))) << i << ": " << f.y;
        seenAcross.insert(std::round(f.x));
    }
    EXPECT_GE(seenAcross.size(), 2u);  // drawn anew for each part
    EXPECT_EQ(splashes().size(), 1u);
    auto cry = cries(figure);
    ASSERT_EQ(cry.size(), 1u);
    EXPECT_EQ(playsOf(blades->object()).size(), 1u);

    // Later steps of the contact only push the touching part, by exactly 2000.
    still(figure);
    for (int i = 0; i < 6; ++i) {
        blades->onCollisionStay(touching(part(figure, 5)));
        steps(1);
        Vec2 f = forceOf(body(figure, 5)->velocity());
        EXPECT_NEAR(std::fabs(f.x), Propeler::kPush, 1);
        EXPECT_NEAR(f.y, 0, 1);
        EXPECT_EQ(forceOf(body(figure, 4)->velocity()).length(), 0);
        still(figure);
    }
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(playsOf(blades->object()).size(), 1u);
}

TEST_F(PropelerTest, TheCryKeepsTheVoicesPitchInSlowMotion) {
    stick& figure = *makeFigure({3, 0});
    frames(1);
    world.time.setTimeScale(0.5f);
    blades->onCollisionStay(touching(part(figure, 0)));
    frames(1);
    ASSERT_EQ(cries(figure).size(), 1u);
    EXPECT_FLOAT_EQ(cries(figure)[0].pitch, 1);
    EXPECT_FALSE(figure.stay);
    EXPECT_TRUE(jointed(figure).empty());
}

}  // namespace sb::test
