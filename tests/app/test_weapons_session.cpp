// A scripted session with the first weapons, end to end through the program: a pistol held
// level in front of the figure on the right shoots it limp; a rocket launcher held on the
// left blasts the two other figures; a mortar shell dropped beside three explosive barrels
// sets off a chain, one barrel after another under the automatic slow motion, after which
// the game runs at normal speed again. The script is scripts/weapons_session.json; each
// stop replays it up to that frame and checks the state dump.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kPistolHeld = 219, kRocketFired = 330, kChainRunning = 430, kAfter = 700;

const json& at(int frame) { return sessionStateAt("weapons_session.json", frame); }

json figure(const json& state, const std::string& root) {
    for (const json& o : state["objects"])
        if (o["name"] == root && o["parent"].is_null()) return o["components"]["stick"];
    return json();
}

std::vector<int> playsOf(const json& state, const std::string& clip) {
    std::vector<int> frames;
    for (const json& p : state["sounds"])
        if (p["clip"] == clip) frames.push_back(p["frame"].get<int>());
    return frames;
}

TEST(WeaponsSession, AHeldPistolShootsTheFigureInFrontOfItLimp) {
    const json& s = at(kPistolHeld);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    // Held for 3.5 s: a shot every 0.5 s, 2 points each.
    EXPECT_GE(playsOf(s, "pistol_shot").size(), 5u);
    const json target = figure(s, "Stick3(Clone)");
    EXPECT_EQ(target["stay"], false);
    EXPECT_LE(target["health"].get<float>(), 0);
    // The shots go along the barrel: the figures behind the pistol are untouched.
    for (const char* other : {"Stick(Clone)", "Stick2(Clone)"}) {
        EXPECT_EQ(figure(s, other)["stay"], true) << other;
        EXPECT_EQ(figure(s, other)["health"], 10) << other;
    }
}

TEST(WeaponsSession, TheRocketBlastsTheGroupItHits) {
    const json& s = at(kRocketFired);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(playsOf(s, "rocket_launch").size(), 1u);  // 1.5 s of holding: one shot
    // The struck figure takes the rocket's 30 on top of the blast; its neighbour is knocked out.
    EXPECT_EQ(figure(s, "Stick(Clone)")["stay"], false);
    EXPECT_LE(figure(s, "Stick(Clone)")["health"].get<float>(), -29);
    EXPECT_EQ(figure(s, "Stick2(Clone)")["stay"], false);
    int splashes = 0;
    for (const json& o : s["objects"]) splashes += o["name"] == "blood(Clone)";
    EXPECT_GE(splashes, 2);
}

TEST(WeaponsSession, TheBarrelsGoOffOneAfterAnotherInSlowMotion) {
    const json& running = at(kChainRunning);
    ASSERT_FALSE(running.is_discarded());
    EXPECT_FLOAT_EQ(running["timeScale"].get<float>(), 0.25f);
    EXPECT_NEAR(running["fixedDeltaTime"].get<float>(), 0.005f, 1e-6);

    const json& after = at(kAfter);
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after["faults"], json::array());
    const std::vector<int> blasts = playsOf(after, "barrel_blast");
    ASSERT_EQ(blasts.size(), 3u);
    // 0.2 s of game time per hop: about 48 frames at a quarter of the speed, never the 12
    // frames it would take at full speed.
    for (std::size_t i = 1; i < blasts.size(); ++i) {
        EXPECT_GE(blasts[i] - blasts[i - 1], 40) << i;
        EXPECT_LE(blasts[i] - blasts[i - 1], 52) << i;
    }
    // The mortar shell set it off, before the first barrel.
    ASSERT_EQ(playsOf(after, "bomb_blast").size(), 1u);
    EXPECT_LT(playsOf(after, "bomb_blast")[0], blasts[0]);
    // The spent barrels are gone and the game runs at normal speed again.
    for (const json& o : after["objects"]) EXPECT_NE(o["name"], "bure2(Clone)");
    EXPECT_FLOAT_EQ(after["timeScale"].get<float>(), 1.0f);
    EXPECT_NEAR(after["fixedDeltaTime"].get<float>(), 0.02f, 1e-6);
}

}  // namespace
