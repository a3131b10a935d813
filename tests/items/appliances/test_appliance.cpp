// The hurting appliances with a figure built in code standing in a zone that carries the
// member, and real physics: the contacts are the figure's resting parts.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"
#include "items/appliances/appliance.h"

namespace sb::test {
namespace {

class ApplianceTest : public GameTest {
protected:
    ApplianceTest() {
        makeDisplay();
        floor();
    }
    // A zone over the floor, 4 wide and 3.5 high, carrying the member T.
    template <class T> T& appliance(Vec2 at = {0, 0}) {
        Object* o = world.createObject("appliance");
        o->setPosition(at + Vec2{0, 1.75f});
        auto* zone = o->addComponent<BoxCollider>();
        zone->setSize({4, 3.5f});
        zone->setTrigger(true);
        o->addComponent<AudioSource>()->clip = ClipRef{clips[2]->name, clips[2].get()};
        return *o->addComponent<T>();
    }
    // Game times at which `figure`'s health dropped, sampled every frame for `seconds`.
    std::vector<double> hitsOver(stick& figure, double seconds) {
        std::vector<double> at;
        float last = figure.health;
        const double until = world.time.time() + seconds - 1e-6;
        while (world.time.time() < until) {
            frames(1);
            if (figure.health < last) at.push_back(world.time.time());
            last = figure.health;
        }
        return at;
    }
    static double shortestGap(const std::vector<double>& t) {
        double gap = 1e9;
        for (std::size_t i = 1; i < t.size(); ++i) gap = std::min(gap, t[i] - t[i - 1]);
        return gap;
    }
};

TEST_F(ApplianceTest, NothingHappensWhileSwitchedOff) {
    stick& figure = *makeFigure({0, 0});
    appliance<Kasetofon>();
    appliance<Alarm>();
    appliance<Durbin>();
    appliance<Ring>();
    runFor(1);
    EXPECT_FLOAT_EQ(figure.health, 10);
    EXPECT_TRUE(cries(figure).empty());
}

TEST_F(ApplianceTest, TheTelescopeHurtsByOneAtMostEvery0_8sWithACryAndItsOwnSound) {
    stick& figure = *makeFigure({0, 0});
    Durbin& scope = appliance<Durbin>();
    scope.prekidac = true;
    const auto hits = hitsOver(figure, 2);
    ASSERT_EQ(hits.size(), 3u);  // at the start, about 0.8 s and 1.6 s
    EXPECT_GE(shortestGap(hits), 0.8 - 1e-4);
    EXPECT_FLOAT_EQ(figure.health, 7);
    EXPECT_EQ(cries(figure).size(), 3u);
    const auto own = playsOf(scope.object());
    ASSERT_EQ(own.size(), 3u);
    EXPECT_FLOAT_EQ(own[0].pitch, 1);
}

TEST_F(ApplianceTest, TheAlarmTakesHalfAPointAtTheFiguresPaceAndNeverRestartsACry) {
    stick& figure = *makeFigure({0, 0});
    appliance<Alarm>().alarmOn = true;
    world.time.setTimeScale(0.5f);  // the cry keeps the voice's own pitch
    const auto hits = hitsOver(figure, 1);
    // Only the figure's own 0.1 s cooldown paces it: ten hits of 0.5 in a second.
    EXPECT_GE(hits.size(), 8u);
    EXPECT_LE(hits.size(), 10u);
    EXPECT_GE(shortestGap(hits), 0.1 - 1e-4);
    EXPECT_NEAR(figure.health, 10 - 0.5f * hits.size(), 1e-4);
    // The cries are half a second long: one at the start, the next only once it has ended.
    const auto voice = cries(figure);
    ASSERT_GE(voice.size(), 1u);
    EXPECT_LE(voice.size(), 3u);
    for (const auto& c : voice) EXPECT_FLOAT_EQ(c.pitch, 1) << "the alarm's cry is not pitched to the time scale";
}

TEST_F(ApplianceTest, TheCassettePlayerWearsDownALimpFigureToo) {
    stick& figure = *makeFigure({0, 0});
    figure.stayOff();
    figure.health = 5;
    appliance<Kasetofon>().prekidac = true;
    const auto hits = hitsOver(figure, 0.5);
    EXPECT_GE(hits.size(), 4u);
    EXPECT_GE(shortestGap(hits), 0.1 - 1e-4);
    EXPECT_LT(figure.health, 1.5f);
    EXPECT_TRUE(cries(figure).empty());
}

TEST_F(ApplianceTest, StandingOnlyMembersLeaveALimpFigureAlone) {
    stick& figure = *makeFigure({0, 0});
    figure.stayOff();
    figure.health = 5;
    appliance<Durbin>().prekidac = true;
    appliance<Alarm>().alarmOn = true;
    appliance<Ring>().prekidac = true;
    runFor(1);
    EXPECT_FLOAT_EQ(figure.health, 5);
}

TEST_F(ApplianceTest, TwoFiguresUnderARingingBellShareOneCooldownAndItsButtonStopsItAtOnce) {
    stick& left = *makeFigure({-0.8f, 0}, "Stick(Clone)");
    stick& right = *makeFigure({0.8f, 0}, "Stick2(Clone)");
    Ring& bell = appliance<Ring>();
    bell.prekidac = true;
    std::vector<double> hits;
    float l = left.health, r = right.health;
    const double until = world.time.time() + 1.3;
    while (world.time.time() < until) {
        frames(1);
        if (left.health < l || right.health < r) hits.push_back(world.time.time());
        EXPECT_FALSE(left.health < l && right.health < r) << "both hurt in one frame";
        l = left.health, r = right.health;
    }
    ASSERT_EQ(hits.size(), 4u);  // 0, 0.4, 0.8, 1.2
    EXPECT_GE(shortestGap(hits), 0.4 - 1e-4);
    EXPECT_FLOAT_EQ((10 - left.health) + (10 - right.health), 8);

    bell.prekidac = false;
    const float sum = left.health + right.health;
    runFor(1);
    EXPECT_FLOAT_EQ(left.health + right.health, sum);
    bell.prekidac = true;
    runFor(0.5);
    EXPECT_LT(left.health + right.health, sum);
}

TEST_F(ApplianceTest, ABodyPartOfAFigureWithoutItsStickIsAFaultAndNothingElse) {
    Object* stray = world.createObject("stray");
    stray->setTag("stick");
    stray->setPosition({0, 0.5f});
    stray->addComponent<RigidBody>();
    stray->addComponent<BoxCollider>()->setSize({0.3f, 0.3f});
    appliance<Kasetofon>().prekidac = true;
    runFor(0.2);
    ASSERT_FALSE(world.faults.entries().empty());
    EXPECT_NE(world.faults.entries()[0].where.find("Kasetofon.onTrigger"), std::string::npos) << world.faults.entries()[0].where;
}

}  // namespace
}  // namespace sb::test
