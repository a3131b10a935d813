// The shipped chimney and truck with shipped figures and real physics: a standing figure
// dropped into the chimney is torn, cries and is flung up out of it; one pushed into the
// truck is torn and flung off its front; both are gone about two seconds later.
#include "game_fixture.h"

namespace sb::test {
namespace {

class MachinesContentTest : public GameTest {
protected:
    MachinesContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) { useShippedFigures(d); });
        floor();
    }
    int hinges(stick& s) {
        int n = 0;
        for (std::size_t i = 0; i < s.childrens.size(); ++i) n += hinge(s, static_cast<int>(i)) != nullptr;
        return n;
    }
    // Runs until the figure is torn or `seconds` pass.
    void untilTorn(const stick& s, double seconds) {
        const double until = world.time.time() + seconds;
        while (s.joint && world.time.time() < until) frames(1);
    }
    Vec2 fastest(stick& s) {
        Vec2 best;
        for (const auto& c : s.childrens) {
            Vec2 v = c->object().getComponent<RigidBody>()->velocity();
            if (v.length() > best.length()) best = v;
        }
        return best;
    }
};

TEST_F(MachinesContentTest, AFigureDroppedIntoTheChimneyIsTornAndFlungUp) {
    spawn("dimnjak", {0, 0});
    runFor(0.5);
    stick& figure = spawnFigure("Stick", {0, 3.3f});
    untilTorn(figure, 1);
    ASSERT_FALSE(figure.joint);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(timesPlayed("chimney_roar"), 1u);
    frames(2);
    EXPECT_LT(hinges(figure), 10);
    EXPECT_GT(fastest(figure).y, 20);
    runFor(2.1);
    EXPECT_TRUE(named("Stick(Clone)").empty());
}

TEST_F(MachinesContentTest, AFigurePushedIntoTheTruckIsTornAndFlungOffItsFront) {
    spawn("kamion", {0, 0});
    runFor(0.5);
    stick& figure = spawnFigure("Stick4", {-3.4f, 0});
    runFor(0.3);
    for (const auto& c : figure.childrens) c->object().getComponent<RigidBody>()->setVelocity({4, 0});
    untilTorn(figure, 1);
    ASSERT_FALSE(figure.joint);
    EXPECT_FALSE(figure.stay);
    EXPECT_EQ(timesPlayed("truck_horn"), 1u);
    frames(2);
    EXPECT_LT(fastest(figure).x, -20);
    runFor(2.1);
    EXPECT_TRUE(named("Stick4(Clone)").empty());
}

}  // namespace
}  // namespace sb::test
