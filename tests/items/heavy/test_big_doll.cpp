// The big doll blasts away the body parts that touch it, knocks a standing figure out with
// a blood splash, and rests 0.2 s between blasts.
#include "figures/stick.h"
#include "heavy_fixture.h"
#include "items/heavy/big_doll.h"

namespace sb::test {

class BigDollTest : public HeavyTest {
protected:
    BigDoll& dollAt(Vec2 at) {
        doll = make("bigDoll", at);
        return *doll->getComponent<BigDoll>();
    }
    std::size_t explosions() const { return named("explosion(Clone)").size(); }
    std::size_t splashes() const { return named("blood(Clone)").size(); }
    std::size_t blasts() const { return playsOf(*doll).size(); }

    Object* doll = nullptr;
};

// Dropped onto a standing figure's head with real physics: the figure is knocked out and
// bleeds, the head is flung up and away, and the effect shows where the head was.
TEST_F(BigDollTest, DroppedOnAStandingFigureItBlastsTheHeadAwayAndKnocksTheFigureOut) {
    stick& s = figure("Stick3(Clone)");
    frames(30);
    const Vec2 headAt = head(s).position();
    dollAt(headAt + Vec2{0.3f, 2.2f});
    ObjectRef splash, effect;
    float topSpeed = 0;
    for (int i = 0; i < 60 && s.stay; ++i) steps(1);
    ASSERT_FALSE(s.stay);
    EXPECT_EQ(s.health, 0);
    ASSERT_EQ(blasts(), 1u);
    EXPECT_EQ(playsOf(*doll)[0].clip, "doll_blast");
    ASSERT_EQ(explosions(), 1u);
    ASSERT_EQ(splashes(), 1u);
    effect = named("explosion(Clone)")[0];
    splash = named("blood(Clone)")[0];
    EXPECT_NEAR(effect->localScale().x, 4, 1e-5);
    for (int i = 0; i < 5; ++i) {
        steps(1);
        topSpeed = std::max(topSpeed, body(s, 0)->velocity().length());
    }
    // The push is held to the step's travel limit on the head alone and shared with the
    // rest of the figure through its hinges: the whole figure is flung at about 5 units/s.
    EXPECT_GT(topSpeed, 4) << "the head is blasted, not nudged";
    EXPECT_LT(body(s, 0)->velocity().x, 0) << "away from the doll, which came down to its right";
    runFor(3.05);
    EXPECT_TRUE(gone(splash)) << "the splash goes after 3 s";
    EXPECT_EQ(world.faults.total(), 0);
}

// Two parts in the same step: only the first; a touch 0.2 s later is blasted again, a
// touch before then is ignored entirely.
TEST_F(BigDollTest, ItRestsFor200MillisecondsBetweenBlasts) {
    stick& s = figure("Stick3(Clone)");
    BigDoll& d = dollAt({0, 10});
    d.onTriggerEnter(touching(head(s), {}, true));
    d.onTriggerEnter(touching(part(s, 1), {}, true));
    EXPECT_FALSE(d.canBoom);
    EXPECT_EQ(blasts(), 1u);
    EXPECT_EQ(explosions(), 1u);
    runFor(0.15);
    d.onTriggerEnter(touching(part(s, 3), {}, true));
    EXPECT_EQ(blasts(), 1u) << "still resting";
    runFor(0.06);
    EXPECT_TRUE(d.canBoom);
    d.onTriggerEnter(touching(part(s, 3), {}, true));
    EXPECT_EQ(blasts(), 2u);
    EXPECT_EQ(explosions(), 2u);
    EXPECT_EQ(splashes(), 1u) << "the figure went limp at the first blast";
}

// A limp figure's part is still pushed and gets the effect, but no splash; what is not a
// body part is left alone.
TEST_F(BigDollTest, ALimpFigureIsBlastedWithoutBloodAndOtherThingsAreIgnored) {
    stick& limp = figure("Stick2(Clone)");
    limp.stayOff();
    BigDoll& d = dollAt(head(limp).position() + Vec2{2, 0});
    d.onTriggerEnter(touching(*make("box", {0, 8}), {}, true));
    EXPECT_TRUE(d.canBoom);
    EXPECT_EQ(blasts(), 0u);
    d.onTriggerEnter(touching(head(limp), {}, true));
    EXPECT_EQ(blasts(), 1u);
    EXPECT_EQ(explosions(), 1u);
    EXPECT_EQ(splashes(), 0u);
    EXPECT_TRUE(cries(limp).empty());
    steps(1);
    EXPECT_LT(body(limp, 0)->velocity().x, -5) << "pushed away from the doll on its right";
    EXPECT_EQ(world.faults.total(), 0);
}

// A part exactly where the doll is has no direction to be pushed in: it is blasted without
// a push rather than with a force that is not a number.
TEST_F(BigDollTest, APartAtTheDollsOwnPositionIsNotPushed) {
    stick& s = figure("Stick3(Clone)");
    BigDoll& d = dollAt(head(s).position());
    d.onTriggerEnter(touching(head(s), {}, true));
    EXPECT_EQ(blasts(), 1u);
    steps(1);
    EXPECT_TRUE(std::isfinite(body(s, 0)->velocity().x));
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
