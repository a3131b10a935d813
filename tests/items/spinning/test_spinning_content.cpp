// The shipped spinning templates with shipped figures and real physics: a figure that has
// stood still in a spinner or a mixer is acted on the moment it is switched on, the
// blower lifts boxes and figures, the windmill bats a figure thrown at it.
#include "game_fixture.h"
#include "items/common/item_control.h"
#include "items/spinning/mikser.h"
#include "items/spinning/okruglo.h"
#include "items/spinning/ventilator.h"

namespace sb::test {

class SpinningContentTest : public GameTest {
protected:
    SpinningContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            for (const char* c : {"swish", "tesla_crackle", "zap1", "zap2"}) d.sounds.push_back(ClipRef{c, library.clip(c)});
        });
        floor();
    }
    bool asleep(const stick& s) const {
        for (const auto& c : s.childrens)
            if (c->object().getComponent<RigidBody>()->isAwake()) return false;
        return true;
    }
    ItemSwitch& switchOf(Object& item) { return *item.findChild("Switch")->getComponent<ItemSwitch>(); }
    int hinges(stick& s) {
        int n = 0;
        for (std::size_t i = 0; i < s.childrens.size(); ++i) n += hinge(s, static_cast<int>(i)) != nullptr;
        return n;
    }
};

// A figure left standing in the switched-off mixer falls asleep; the tap on the mixer's
// switch churns it at once: limp, limbs torn, the removal countdown started.
TEST_F(SpinningContentTest, MixerChurnsAFigureThatStoodStillInIt) {
    Object& mixer = spawn("mikser", {0, 0.91f});
    stick& figure = spawnFigure("Stick", {0, 0.47f});
    runFor(5);
    ASSERT_TRUE(figure.stay);
    EXPECT_TRUE(asleep(figure));
    const int before = hinges(figure);
    switchOf(mixer).tap();
    EXPECT_TRUE(mixer.getComponent<Mikser>()->prekidac);
    runFor(0.1);
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(figure.joint);
    EXPECT_LT(hinges(figure), before);
    EXPECT_GT(timesPlayed("mixer_grind"), 0u);
    runFor(2.5);
    EXPECT_TRUE(named("Stick(Clone)").empty());  // removed about 2 s after the first tear
}

TEST_F(SpinningContentTest, SpinnerHurlsAFigureThatStoodStillInIt) {
    Object& spinner = spawn("okruglo", {0, 0.51f});
    stick& figure = spawnFigure("Stick", {0, 0.52f});
    runFor(5);
    ASSERT_TRUE(figure.stay);
    EXPECT_TRUE(asleep(figure));
    switchOf(spinner).tap();
    auto centre = [&] {
        Vec2 c;
        for (const auto& ch : figure.childrens) c = c + ch->object().position();
        return c / static_cast<float>(figure.childrens.size());
    };
    const Vec2 was = centre();
    runFor(0.1);
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(cries(figure).empty());
    float fastest = 0;
    for (const auto& c : figure.childrens) fastest = std::max(fastest, c->object().getComponent<RigidBody>()->velocity().y);
    // Thrown upwards, not merely let fall: the host holds one step's force to the travel
    // limit of the part it acts on, so the hurl lifts the figure rather than flinging it.
    EXPECT_GT(fastest, 1.5f);
    EXPECT_GT(centre().y, was.y + 0.05f);
}

// The blower starts switched on and lifts a crate and a figure standing on it out of its
// stream's foot; switched off, the crate is left to gravity.
TEST_F(SpinningContentTest, BlowerLiftsBoxesAndFiguresAlike) {
    Object& fan = spawn("ventilator2", {0, 0.38f});
    Object& crate = spawn("box", {-0.4f, 1.2f});
    stick& figure = spawnFigure("Stick", {0.4f, 0.72f});
    runFor(1);
    EXPECT_GT(crate.position().y, 2);
    EXPECT_GT(part(figure, 1).position().y, 3);
    switchOf(fan).tap();
    EXPECT_FALSE(fan.getComponent<Ventilator2>()->prekidac);
    RigidBody& rb = *crate.getComponent<RigidBody>();
    const float rising = rb.velocity().y;
    runFor(1);
    EXPECT_LT(rb.velocity().y, rising - 5);
}

// A standing figure thrown at the parked windmill loses 2 points and is batted away.
TEST_F(SpinningContentTest, WindmillBatsAThrownFigure) {
    spawn("vetrenjaca", {2, 2.5f});
    stick& figure = spawnFigure("Stick", {-1.5f, 0.05f});
    runFor(0.5);
    for (const auto& c : figure.childrens) c->object().getComponent<RigidBody>()->setVelocity({6, 1});
    runFor(1);
    EXPECT_LE(figure.health, 8);
    EXPECT_GE(figure.health, 10 - 2 * 7);  // never more than a hit per 0.15 s
    EXPECT_FALSE(cries(figure).empty());
    EXPECT_GT(timesPlayed("windmill_whack"), 0u);
}

}  // namespace sb::test
