// A scripted session with the spinning hazards, end to end through the program: a figure
// left standing in the mixer and one in the spinner for five seconds are churned and
// hurled the moment a tap switches each on; the blower throws a crate up its stream; a
// figure dropped onto the parked windmill loses 2 points; the fan flutters and the globe
// turns. The script is scripts/spinning_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include <map>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kBeforeTaps = 320, kAfterTaps = 345, kWindmillHit = 460;

const json& at(int frame) { return sessionStateAt("spinning_session.json", frame); }


TEST(SpinningSession, FiguresStandingInTheMixerAndSpinnerAreActedOnWhenSwitchedOn) {
    const json& before = at(kBeforeTaps);
    ASSERT_FALSE(before.is_discarded());
    for (const char* f : {"Stick4(Clone)", "Stick5(Clone)"}) {
        EXPECT_EQ(figureState(before, f)["stay"], true) << f;
        EXPECT_EQ(figureState(before, f)["health"], 10) << f;
    }
    const json& after = at(kAfterTaps);
    EXPECT_EQ(after["faults"], json::array());
    const json churned = figureState(after, "Stick4(Clone)");
    EXPECT_EQ(churned["stay"], false);
    EXPECT_EQ(churned["joint"], false);
    EXPECT_EQ(churned["timer"], true);
    EXPECT_EQ(figureState(after, "Stick5(Clone)")["stay"], false);
    // The figures placed by the scene are out of reach of every hazard.
    for (const char* f : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) EXPECT_EQ(figureState(after, f)["stay"], true) << f;
}

TEST(SpinningSession, TheWindmillHurtsAFigureDroppedOnItAndTheBlowerLiftsTheCrate) {
    const json& s = at(kWindmillHit);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(rootObject(s, "Stick4(Clone)"), nullptr);  // torn by the mixer, removed 2 s later
    const json dropped = figureState(s, "Stick6(Clone)");
    EXPECT_LE(dropped["health"].get<float>(), 8);
    int whacks = 0;
    for (const json& p : s["sounds"]) whacks += p["clip"] == "windmill_whack";
    EXPECT_GE(whacks, 1);
    const json* crate = rootObject(at(kBeforeTaps), "box(Clone)");
    ASSERT_NE(crate, nullptr);
    EXPECT_GT((*crate)["position"][1].get<float>(), 0);  // spawned at -3.5, blown far up
}

}  // namespace
