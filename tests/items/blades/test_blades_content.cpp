// The shipped blades and traps with shipped figures and real physics: a figure dropped on
// the saw, into the crusher, onto the propeller, onto the spikes or through the laser gate
// is torn apart, and the scanner's belt carries a limp figure into its arch, where only
// the even entries lose their joints.
#include <algorithm>

#include "items/blades/blades_fixture.h"

namespace sb::test {

class BladesContentTest : public GameTest {
protected:
    BladesContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            for (const char* c : {"swish", "tesla_crackle", "zap1", "zap2"}) d.sounds.push_back(ClipRef{c, library.clip(c)});
        });
        floor();
    }
    static std::vector<int> jointed(const stick& s) { return jointedEntries(s); }
    // How far apart the figure's parts lie: the widest gap between two of them.
    float spread(stick& s) {
        float most = 0;
        for (auto& a : s.childrens)
            for (auto& b : s.childrens) most = std::max(most, (a->object().position() - b->object().position()).length());
        return most;
    }
    void expectTorn(stick& figure) {
        EXPECT_FALSE(figure.stay);
        EXPECT_FALSE(figure.joint);
        EXPECT_TRUE(figure.timer);
        EXPECT_TRUE(jointed(figure).empty());
    }
};

TEST_F(BladesContentTest, AFigureDroppedOnTheSawIsTornAndBleeds) {
    spawn("cirkular", {0, 0});
    stick& figure = spawnFigure("Stick", {0.1f, 1.8f});
    runFor(1);
    expectTorn(figure);
    EXPECT_EQ(timesPlayed("saw_tear1") + timesPlayed("saw_tear2"), 1u);
    EXPECT_GE(timesPlayed("blade_blood"), 1u);
    EXPECT_EQ(cries(figure).size(), 0u);
}

TEST_F(BladesContentTest, TheCrusherTurnsItsRollersAndTearsAFigureDroppedIn) {
    Object& crusher = spawn("drobilica", {0, 0});
    Object& left = *crusher.findChild("drobilica1");
    Object& right = *crusher.findChild("drobilica2");
    stick& figure = spawnFigure("Stick2", {0, 2.4f});
    runFor(1);
    EXPECT_NEAR(left.localRotation(), -300, 6);
    EXPECT_NEAR(right.localRotation(), 300, 6);
    expectTorn(figure);
    EXPECT_EQ(timesPlayed("crusher_crunch1") + timesPlayed("crusher_crunch2"), 1u);
}

// The blades keep one contact with what rests on them while their scale swings, so the
// figure is torn once and its parts scattered by the push of every step.
TEST_F(BladesContentTest, APropellerTearsAFigureOnceAndScattersIt) {
    Object& propeller = spawn("propeler", {0, 0});
    Object& blades = *propeller.findChild("Blades");
    stick& figure = spawnFigure("Stick3", {0.7f, 2.0f});
    float lo = 10, hi = -10;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lo = std::min(lo, blades.localScale().x);
        hi = std::max(hi, blades.localScale().x);
    }
    EXPECT_GE(lo, -0.2f - 1e-4f);
    EXPECT_LE(hi, 1.4f + 1e-4f);
    expectTorn(figure);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(timesPlayed("propeller_chop"), 1u);
    EXPECT_GT(spread(figure), 4);  // a standing figure's parts lie within 3 of each other
}

TEST_F(BladesContentTest, TheScannerCarriesALimpFigureInAndLeavesItsOddEntriesJointed) {
    Object& scanner = spawn("skener", {0, 0});
    Object& crate = spawn("box", {2.3f, 1.0f});
    stick& figure = spawnFigure("Stick4", {0.9f, 0.47f});
    figure.stayOff();
    const float crateAt = crate.position().x;
    runFor(2);
    ASSERT_FALSE(figure.joint);
    std::vector<int> odd;
    for (int i = 1; i < static_cast<int>(figure.childrens.size()); i += 2)
        if (tmpl("Stick4").findChild(part(figure, i).name())->getComponent<HingeJoint>()) odd.push_back(i);
    EXPECT_EQ(jointed(figure), odd);
    EXPECT_EQ(odd, (std::vector<int>{3, 5, 7, 9}));
    EXPECT_EQ(timesPlayed("scanner_beep"), 1u);
    EXPECT_NEAR(crate.position().x, crateAt, 0.3f);  // the belt carries figures only
    EXPECT_LT(part(figure, 1).position().x, scanner.position().x);
}

TEST_F(BladesContentTest, TheLaserGateTearsAFigureDroppedThroughIt) {
    spawn("scannerKiller", {0, 0});
    stick& figure = spawnFigure("Stick5", {0, 0.4f});
    runFor(0.5);
    expectTorn(figure);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(timesPlayed("tesla_crackle"), 1u);
}

TEST_F(BladesContentTest, TheSpikesTearAFigureDroppedOnThemWhichGoesTwoSecondsLater) {
    spawn("siljci", {0, 0});
    stick& figure = spawnFigure("Stick6", {0, 1.2f});
    runFor(0.5);
    expectTorn(figure);
    EXPECT_EQ(cries(figure).size(), 1u);
    runFor(2.2);
    EXPECT_TRUE(named("Stick6(Clone)").empty());
}

}  // namespace sb::test
