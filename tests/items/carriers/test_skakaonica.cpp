// The jump ramp throws a figure's part straight up once per entry and shows its pressed
// picture for a little over 0.1 s of game time after the first throw.
#include "carriers_fixture.h"
#include "items/carriers/skakaonica.h"

namespace sb::test {
namespace {

class JumpRampTest : public CarriersTest {
protected:
    JumpRampTest() {
        ramp = makeCarrier<skakaonica>("ramp", {0, 0});
        ramp->object().addComponent<SpriteRenderer>()->sprite = look("ramp at rest");
        auto* spring = ramp->object().addComponent<AudioSource>();
        spring->clip = ClipRef{clips[0]->name, clips[0].get()};
    }
    const std::string& picture() const { return shownBy(ramp->object()); }
    skakaonica* ramp = nullptr;
};

TEST_F(JumpRampTest, ThrowsAFiguresPartUpOncePerEntry) {
    Object* foot = loosePart({0, 0.2f}, true);
    steps(1);  // the entry; its push acts in the next step
    const Vec2 v = velocityAfterSteps(*foot, 1);
    EXPECT_NEAR(v.y, stepOf({0, skakaonica::kThrow}).y, 1e-3f);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    // Lying in the trigger is no new entry.
    EXPECT_NEAR(velocityAfterSteps(*foot, 5).y, 0, 1e-6f);
}

TEST_F(JumpRampTest, IgnoresWhatIsNotPartOfAFigure) {
    Object* box = looseBody({0, 0.2f});
    // A part of something else that happens to carry a body part's tag.
    Object* crateLid = looseBody({1, 0.2f}, "lid", looseBody({5, 5}, "crate"));
    crateLid->setTag("glava");
    for (Object* o : {box, crateLid}) EXPECT_NEAR(velocityAfterSteps(*o, 2).y, 0, 1e-6f) << o->name();
    EXPECT_FALSE(ramp->pressed());
    EXPECT_EQ(picture(), "ramp at rest");
}

// Pressed at the first throw; a second throw 0.05 s later neither sounds the spring again
// nor holds the press longer: back at rest just past 0.1 s after the first.
TEST_F(JumpRampTest, ShowsThePressedPictureJustOverATenthOfASecondFromTheFirstThrow) {
    loosePart({-1, 0.2f}, true);
    const double pressedAt = world.time.time();  // the press frame's own time counts
    steps(1);
    EXPECT_TRUE(ramp->pressed());
    EXPECT_EQ(picture(), "ramp pressed");
    EXPECT_EQ(playsOf(ramp->object()).size(), 1u);
    runFor(0.05);
    loosePart({1, 0.2f}, true);
    steps(1);
    EXPECT_EQ(picture(), "ramp pressed");
    EXPECT_EQ(playsOf(ramp->object()).size(), 1u);
    while (ramp->pressed()) frames(1);
    const double shown = world.time.time() - pressedAt;
    EXPECT_GT(shown, skakaonica::kPressedFor);
    EXPECT_LT(shown, skakaonica::kPressedFor + 2 * kFrame);
    EXPECT_EQ(picture(), "ramp at rest");
}

// Without the scene's pictures the part is still thrown; the missing table is one
// counted fault, and the ramp is not left pressed.
TEST_F(JumpRampTest, ThrowsEvenWithoutItsPictures) {
    scene->skakaonica.clear();
    Object* foot = loosePart({0, 0.2f}, true);
    steps(2);
    EXPECT_GT(foot->getComponent<RigidBody>()->velocity().y, 0);
    EXPECT_EQ(world.faults.total(), 1);
    EXPECT_FALSE(ramp->pressed());
}

}  // namespace
}  // namespace sb::test
