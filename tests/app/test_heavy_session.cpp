// A scripted session with the heavy objects, end to end through the program: a plate thrown
// down at a standing figure's head at 5.1 knocks it out and breaks into three shards (gone
// at 2.5 s, the plate at 3 s); a weight and an anvil dropped on two others knock them out;
// three taps on the piggy bank's slot drop coins into the live-object list; the big doll
// dropped on a figure blasts it; a plate flung at the wall breaks there, while one dropped
// gently on a head at 4.5 rests on it; a barbell dropped on a sixth figure knocks it out.
// Delete-all takes the coins. The script is
// scripts/heavy_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kAfterDrops = 130, kShardsGone = 200, kPlateGone = 225, kAfterWall = 330, kBeforeBarbell = 399,
              kAfterBarbell = 460, kAfterDeleteAll = 545;

const json& at(int frame) { return sessionStateAt("heavy_session.json", frame); }

std::vector<const json*> rootsNamed(const json& s, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : s["objects"])
        if (o["name"] == name && o["parent"].is_null()) out.push_back(&o);
    return out;
}
int framePlayed(const json& s, const std::string& clip, int nth = 0) {
    for (const json& p : s["sounds"])
        if (p["clip"] == clip && nth-- == 0) return p["frame"].get<int>();
    return -1;
}
std::size_t plays(const json& s, const std::string& clip) {
    std::size_t n = 0;
    for (const json& p : s["sounds"]) n += p["clip"] == clip;
    return n;
}
std::size_t shards(const json& s) {
    return rootsNamed(s, "plateShard1(Clone)").size() + rootsNamed(s, "plateShard2(Clone)").size() +
           rootsNamed(s, "plateShard3(Clone)").size();
}
bool shown(const json& o) { return o["components"]["SpriteRenderer"]["enabled"].get<bool>(); }

TEST(HeavySession, HardHitsKnockStandingFiguresOutAndThePlateShattersWithIt) {
    const json& s = at(kAfterDrops);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    // The plate on Stick3, the weight on Stick2, the anvil on Stick5.
    for (const char* f : {"Stick3(Clone)", "Stick2(Clone)", "Stick5(Clone)"}) EXPECT_EQ(figureState(s, f)["stay"], false) << f;
    EXPECT_EQ(figureState(s, "Stick(Clone)")["stay"], true);
    const auto plates = rootsNamed(s, "plate(Clone)");
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_FALSE(shown(*plates[0])) << "the broken plate is hidden";
    EXPECT_EQ(shards(s), 3u);
    const int cracked = framePlayed(s, "plate_crack");
    EXPECT_GE(cracked, 40);
    EXPECT_LE(cracked, 43) << "it broke on the head it was thrown at";
}

TEST(HeavySession, TheShardsGoAt2Point5SecondsAndThePlateAt3) {
    const int cracked = framePlayed(at(kAfterDrops), "plate_crack");
    ASSERT_LT(cracked + 150, kShardsGone);
    ASSERT_LT(kShardsGone, cracked + 180);
    EXPECT_EQ(shards(at(kShardsGone)), 0u);
    EXPECT_EQ(rootsNamed(at(kShardsGone), "plate(Clone)").size(), 1u);
    ASSERT_LT(cracked + 180, kPlateGone);
    EXPECT_TRUE(rootsNamed(at(kPlateGone), "plate(Clone)").empty());
}

TEST(HeavySession, ThreeTapsOnThePiggyBankDropCoinsIntoTheLiveList) {
    const json& s = at(kAfterDrops);
    EXPECT_EQ(plays(s, "coin_rattle"), 3u) << "each tap on the slot is heard";
    const auto coins = rootsNamed(s, "coin(Clone)");
    ASSERT_GE(coins.size(), 1u);
    ASSERT_LE(coins.size(), 3u);
    const json& listed = (*rootObject(s, "Main Camera"))["components"]["display"]["globalList"];
    for (const json* coin : coins) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), (*coin)["id"]), listed.end());
        EXPECT_GT((*coin)["position"][1].get<float>(), -5.2f) << "in the room, not through the floor";
    }
    EXPECT_EQ((*rootObject(s, "kasica(Clone)"))["components"]["tank"]["clicks"], 0) << "the count starts again";
    EXPECT_TRUE(rootsNamed(at(kAfterDeleteAll), "coin(Clone)").empty()) << "delete-all takes them";
    EXPECT_EQ(at(kAfterDeleteAll)["faults"], json::array());
}

TEST(HeavySession, TheBigDollBlastsTheFigureItIsDroppedOn) {
    const json& s = at(kAfterDrops);
    const json blasted = figureState(s, "Stick4(Clone)");
    EXPECT_EQ(blasted["stay"], false);
    EXPECT_EQ(blasted["health"], 0);
    EXPECT_GE(framePlayed(s, "doll_blast"), 110);
    EXPECT_EQ(rootsNamed(s, "explosion(Clone)").size(), 1u);
    EXPECT_EQ(rootsNamed(s, "blood(Clone)").size(), 1u);
    EXPECT_TRUE(rootsNamed(at(kAfterWall), "blood(Clone)").empty()) << "the splash goes after 3 s";
}

TEST(HeavySession, APlateFlungAtTheWallBreaksAndOneDroppedGentlyOnAHeadRestsThere) {
    const json& s = at(kAfterWall);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(plays(s, "plate_crack"), 2u);
    const auto plates = rootsNamed(s, "plate(Clone)");
    ASSERT_EQ(plates.size(), 2u);
    const json& wall = *plates[0];
    const json& gentle = *plates[1];
    EXPECT_FALSE(shown(wall));
    EXPECT_GT(wall["position"][0].get<float>(), 23) << "it broke against the right wall";
    EXPECT_EQ(shards(s), 3u);
    EXPECT_TRUE(shown(gentle));
    EXPECT_EQ(figureState(s, "Stick(Clone)")["stay"], true);
    EXPECT_EQ(figureState(s, "Stick(Clone)")["health"], 10);
    EXPECT_NEAR(gentle["position"][0].get<float>(), -8, 0.5) << "it lies on the head it fell on";
}

TEST(HeavySession, ABarbellDroppedOnAHeadKnocksTheFigureOut) {
    EXPECT_EQ(figureState(at(kBeforeBarbell), "Stick6(Clone)")["stay"], true);
    const json& s = at(kAfterBarbell);
    EXPECT_EQ(figureState(s, "Stick6(Clone)")["stay"], false);
    EXPECT_EQ(s["faults"], json::array());
}

}  // namespace
