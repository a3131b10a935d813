// The mixer: it churns standing and limp figures alike, tears each touched limb's hinge
// once, starts the removal countdown once, and throws every touching part on every step.
#include <set>

#include "items/spinning/mikser.h"
#include "items/spinning/spinning_fixture.h"

namespace sb::test {

class MikserTest : public SpinningTest {
protected:
    MikserTest() {
        mixer = makeItem<Mikser>("mikser(Clone)", {0, 0});
        figure = makeFigure({0, -1});
        frames(1);
    }
    void churn(int entry) { mixer->onTriggerStay(touching(part(*figure, entry), true)); }
    Mikser* mixer = nullptr;
    stick* figure = nullptr;
};

TEST_F(MikserTest, SwitchedOffItDoesNothing) {
    churn(7);
    frames(1);
    EXPECT_TRUE(figure->stay);
    EXPECT_NE(hinge(*figure, 7), nullptr);
    EXPECT_TRUE(playsOf(mixer->object()).empty());
}

TEST_F(MikserTest, ChurnsALimpFigureTearingEachTouchedLimbOnce) {
    figure->stayOff();
    mixer->prekidac = true;
    world.time.setTimeScale(0.25f);
    churn(7);
    EXPECT_FALSE(figure->joint);
    EXPECT_TRUE(figure->timer);
    figure->timer = false;  // as the countdown would once it ran
    churn(7);               // the same hinge, still there until the frame ends
    churn(9);
    EXPECT_FALSE(figure->timer);  // started once, by the first torn limb
    frames(1);
    EXPECT_EQ(hinge(*figure, 7), nullptr);
    EXPECT_EQ(hinge(*figure, 9), nullptr);
    EXPECT_NE(hinge(*figure, 8), nullptr);  // untouched limbs keep theirs

    // Each churn screams on the figure with sounds[2] or sounds[3], at its voice's pitch,
    // and grinds the mixer.
    std::set<std::string> screams;
    for (int i = 0; i < 20; ++i) churn(1);
    for (const auto& p : cries(*figure)) {
        screams.insert(p.clip);
        EXPECT_FLOAT_EQ(p.pitch, 1);
    }
    EXPECT_EQ(screams, (std::set<std::string>{"screamA", "screamB"}));
    EXPECT_EQ(playsOf(mixer->object()).size(), 23u);
}

// Every touching part is thrown along the mixer's up on every step it touches, and a
// standing figure is knocked down too.
TEST_F(MikserTest, KnocksDownAndThrowsEachPartOnEveryStep) {
    mixer->prekidac = true;
    Object* p = loosePart({3, 0}, false);
    steps(1);
    for (int step = 0; step < 2; ++step) {
        Vec2 v = velocityAfter(*p, [&] { mixer->onTriggerStay(touching(*p, true)); });
        EXPECT_NEAR(v.y, stepOf({0, Mikser::kThrow}).y, 0.01f);
        EXPECT_NEAR(v.x, 0, 0.01f);
    }
    churn(0);
    EXPECT_FALSE(figure->stay);
}

}  // namespace sb::test
