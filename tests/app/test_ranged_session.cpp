// A scripted session with the syringes, the laser guns and the crossbow, end to end through
// the program and checked through the dumped state. Syringes hang from the pointer by
// their plunger and are lowered needle first onto a figure's head: the three zombie skins
// and the knock-out on one new figure, the dying sequence on another, the tearing syringe
// twice on a third (its head, then its parts on the floor, lowered to the floor clear of
// the syringes already lying there). Each laser gun is held level at the figure on the
// right until it has beamed once (gun 5 for a second, gun 3 let go before it charges). A
// crossbow held for 3.5 s shoots the nearest figure three times; a second one let go after
// half a second shoots nothing. The script is scripts/ranged_session.json;
// each stop replays it up to that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

// Frames of the script: where each item is pressed, and the stops.
constexpr int kSkinsDone = 783, kDyingStarted = 1315, kTornOnce = 1401, kTornTwice = 1500, kGone = 1510;
constexpr int kEnd = 3140;
constexpr int kCrossbowHeld = 2761, kSecondCrossbowHeld = 3021;
struct GunPress {
    const char* name;
    const char* clip;
    int pressed;
    float delay;  // charging
    int beams;
    int held;  // frames
};
constexpr GunPress kGuns[] = {
    {"laser6", "laser_medium", 1637, 0.2f, 3, 60}, {"laser4", "laser_medium", 1743, 2.5f, 0, 120},
    {"laser1", "laser_light", 1909, 2.0f, 1, 126},  {"laser2", "laser_light", 2081, 0.4f, 1, 30},
    {"laser3", "laser_light", 2157, 1.5f, 1, 96},   {"laser5", "laser_medium", 2299, 1.2f, 1, 78},
    {"laser7", "laser_heavy", 2423, 2.1f, 1, 132},  {"laser8", "laser_heavy", 2601, 1.8f, 1, 114},
};

const json& at(int frame) { return sessionStateAt("ranged_session.json", frame); }

// A figure root by its name and where it was made (roots stay where they were made).
const json* figureAt(const json& state, const std::string& name, float x) {
    for (const json& o : state["objects"])
        if (o["name"] == name && o["parent"].is_null() && std::fabs(o["position"][0].get<float>() - x) < 0.01f)
            return &o;
    return nullptr;
}
int idOf(const json& o) { return o["id"].get<int>(); }
const json& stickOf(const json& o) { return o["components"]["stick"]; }

std::vector<int> playsOf(const json& state, const std::string& clip, int object = -1) {
    std::vector<int> frames;
    for (const json& p : state["sounds"])
        if (p["clip"] == clip && (object < 0 || p["object"] == object)) frames.push_back(p["frame"].get<int>());
    return frames;
}
int criesOf(const json& state, int object) {
    return static_cast<int>(playsOf(state, "cry1", object).size() + playsOf(state, "cry2", object).size() +
                            playsOf(state, "cry3", object).size());
}
std::vector<const json*> named(const json& state, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : state["objects"])
        if (o["name"] == name) out.push_back(&o);
    return out;
}

TEST(RangedSession, SyringesReskinKnockOutAndStartTheDying) {
    const json& skins = at(kSkinsDone);
    ASSERT_FALSE(skins.is_discarded());
    EXPECT_EQ(skins["faults"], json::array());
    const json* skinned = figureAt(skins, "Stick(Clone)", 3.5f);
    ASSERT_TRUE(skinned);
    EXPECT_EQ(stickOf(*skinned)["stickSkin"], 3);  // skins 1, 2 and 3 in turn
    EXPECT_EQ(stickOf(*skinned)["stay"], true);
    EXPECT_EQ(criesOf(skins, idOf(*skinned)), 0);
    EXPECT_EQ(playsOf(skins, "syringe_inject").size(), 3u);

    const json& dying = at(kDyingStarted);
    ASSERT_FALSE(dying.is_discarded());
    EXPECT_EQ(dying["faults"], json::array());
    const json* out = figureAt(dying, "Stick(Clone)", 3.5f);
    ASSERT_TRUE(out);
    EXPECT_EQ(stickOf(*out)["stay"], false);  // the knock-out, with its one cry
    EXPECT_EQ(stickOf(*out)["stickSkin"], 3);
    EXPECT_EQ(criesOf(dying, idOf(*out)), 1);
    const json* dies = figureAt(dying, "Stick(Clone)", 8.5f);
    ASSERT_TRUE(dies);
    EXPECT_EQ(stickOf(*dies)["deathing"], true);
    EXPECT_EQ(stickOf(*dies)["stay"], true);
    EXPECT_LT(stickOf(*dies)["health"].get<float>(), 10);  // the first dying step
    EXPECT_EQ(playsOf(dying, "syringe_inject").size(), 5u);
}

TEST(RangedSession, TheTearingSyringeTakesAFigureApartOnceThoughPressedTwice) {
    const json& once = at(kTornOnce);
    ASSERT_FALSE(once.is_discarded());
    const json* torn = figureAt(once, "Stick(Clone)", -0.5f);
    ASSERT_TRUE(torn);
    EXPECT_EQ(stickOf(*torn)["joint"], false);
    const int id = idOf(*torn);
    EXPECT_EQ(criesOf(once, id), 1);

    const json& twice = at(kTornTwice);
    ASSERT_FALSE(twice.is_discarded());
    EXPECT_EQ(twice["faults"], json::array());
    ASSERT_TRUE(figureAt(twice, "Stick(Clone)", -0.5f));
    EXPECT_EQ(criesOf(twice, id), 1);
    // Its injections: the head, then the parts on the floor it is dragged across, where
    // the torn head and then the left arm lie (the syringes before it played five).
    EXPECT_EQ(playsOf(twice, "syringe_inject").size(), 8u);

    // Two seconds after the tearing it is gone.
    const json& gone = at(kGone);
    ASSERT_FALSE(gone.is_discarded());
    EXPECT_FALSE(figureAt(gone, "Stick(Clone)", -0.5f));
}

TEST(RangedSession, EachLaserGunBeamsAfterItsChargingDelay) {
    const json& s = at(kEnd);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    for (const GunPress& g : kGuns) {
        SCOPED_TRACE(g.name);
        std::vector<int> beams;
        for (int f : playsOf(s, g.clip))
            if (f > g.pressed && f <= g.pressed + g.held) beams.push_back(f - g.pressed);
        ASSERT_EQ(static_cast<int>(beams.size()), g.beams);
        // The first beam after the delay, then one every delay + 0.15 s while held.
        for (int k = 0; k < g.beams; ++k) EXPECT_NEAR(beams[k], std::lround((g.delay + k * (g.delay + 0.15f)) * 60), 1) << k;
    }
    // The figure on the right stood in every beam: the guns' damage took it down.
    const json* target = figureAt(s, "Stick3(Clone)", 5.5f);
    ASSERT_TRUE(target);
    EXPECT_EQ(stickOf(*target)["stay"], false);
    EXPECT_GE(criesOf(s, idOf(*target)), 7);
}

TEST(RangedSession, TheHeldCrossbowShootsThreeArrowsAtTheNearestFigure) {
    const json& s = at(kEnd);
    ASSERT_FALSE(s.is_discarded());
    std::vector<int> shots = playsOf(s, "crossbow_shot");
    ASSERT_EQ(shots.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(shots[k] - kCrossbowHeld, 60 * (k + 1), 2) << k;
    // The arrows stay in the room, every one in the live-object list.
    const auto arrows = named(s, "arrow(Clone)");
    ASSERT_EQ(arrows.size(), 3u);
    json live;
    for (const json& o : s["objects"])
        if (o["name"] == "Main Camera") live = o["components"]["display"]["globalList"];
    for (const json* a : arrows) EXPECT_NE(std::find(live.begin(), live.end(), (*a)["id"]), live.end());
    // They struck the figure whose torso was nearest: the one at -4.5, left of the crossbow.
    const json* struck = figureAt(s, "Stick2(Clone)", -4.5f);
    ASSERT_TRUE(struck);
    int hitCries = 0;
    for (const json& p : s["sounds"])
        if (p["object"] == (*struck)["id"] && p["frame"] >= shots[0] && p["frame"] < shots[2] + 60) ++hitCries;
    EXPECT_GE(hitCries, 3);
    EXPECT_LT(stickOf(*struck)["health"].get<float>(), 10);
    for (const char* other : {"Stick(Clone)"}) EXPECT_EQ(stickOf(*figureAt(s, other, -8))["health"], 10) << other;
    // Both crossbows lie relaxed; the second, let go after half a second, shot nothing.
    const auto bows = named(s, "samostrel(Clone)");
    ASSERT_EQ(bows.size(), 2u);
    for (const json* b : bows) EXPECT_EQ((*b)["components"]["SpriteRenderer"]["sprite"], "crossbow_relaxed");
    for (int f : shots) EXPECT_LT(f, kSecondCrossbowHeld);
}

}  // namespace
