// A scripted session with fire, end to end through the program: a burning barrel dropped
// beside the green figure knocks it out, while a yellow figure on its other side stands
// on unharmed as the smoke rises; two figures standing in a campfire burn, the fire
// taking 2 points from one of them at most every 0.4 s. The script is
// scripts/fire_session.json (everything is made at frame 5); each stop replays it up to
// that frame and checks the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kMade = 5;
constexpr int kSmoking = kMade + 114;  // 1.9 s later
constexpr int kBurnt = kMade + 120;    // 2 s later

const json& at(int frame) { return sessionStateAt("fire_session.json", frame); }

int count(const json& state, const std::string& name) {
    int n = 0;
    for (const json& o : state["objects"]) n += o["name"] == name;
    return n;
}
// Frames in which the sound source of `name` played.
std::vector<int> playsBy(const json& state, const std::string& name) {
    std::vector<int> frames;
    const json* o = rootObject(state, name);
    if (!o) return frames;
    for (const json& p : state["sounds"])
        if (p["object"] == (*o)["id"]) frames.push_back(p["frame"].get<int>());
    return frames;
}

TEST(FireSession, TheBarrelKnocksOutTheGreenFigureOnlyAndSmokes) {
    const json& s = at(kSmoking);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(figureState(s, "Stick2(Clone)")["stay"], false);
    EXPECT_EQ(figureState(s, "Stick2(Clone)")["health"], 0);
    EXPECT_EQ(playsBy(s, "bure1(Clone)").size(), 1u);
    EXPECT_EQ(figureState(s, "Stick5(Clone)")["stay"], true);
    EXPECT_EQ(figureState(s, "Stick5(Clone)")["health"], 10);
    EXPECT_EQ(count(s, "bureDim(Clone)"), 6);
    // The figures placed in the room are out of its reach.
    for (const char* other : {"Stick(Clone)", "Stick3(Clone)"}) EXPECT_EQ(figureState(s, other)["stay"], true) << other;
}

TEST(FireSession, TwoFiguresInTheCampfireLoseTenToTwelvePointsInTwoSeconds) {
    const json& s = at(kBurnt);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    const float lost = 20 - figureState(s, "Stick4(Clone)")["health"].get<float>() - figureState(s, "Stick6(Clone)")["health"].get<float>();
    EXPECT_GE(lost, 10);
    EXPECT_LE(lost, 12);
    // Each burn is a cry; two never come within 0.4 s (24 frames).
    std::vector<int> cries = playsBy(s, "Stick4(Clone)");
    for (int f : playsBy(s, "Stick6(Clone)")) cries.push_back(f);
    std::sort(cries.begin(), cries.end());
    EXPECT_EQ(static_cast<float>(cries.size()) * 2, lost);
    for (std::size_t i = 1; i < cries.size(); ++i) EXPECT_GE(cries[i] - cries[i - 1], 24) << i;
}

}  // namespace
