// A scripted session with the household items, end to end through the program, on the
// three figures the sandbox places: hot coffee dropped on the orange figure's head and an
// apple held to its mouth; a top hat put on the green figure, a fired crochet hook falling
// on its head and, last, a cactus pushed into it; a baton swung down on the blue figure;
// two bottles dropped on the floor, from 1.7 and from 4.2 (about 6 and 9 units/s); two
// weight plates pressed onto a barbell. The script is scripts/household_session.json; each
// stop replays it up to that frame and checks the state dump.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kCoffee = 30, kApple = 100, kHat = 195, kHook = 225, kBaton = 300, kBottlesAndWeights = 500,
              kCactus = 580, kEnd = 640;

const json& at(int frame) { return sessionStateAt("household_session.json", frame); }

const json* objectNamed(const json& state, const std::string& name, const json& parent = json()) {
    for (const json& o : state["objects"])
        if (o["name"] == name && (parent.is_null() || o["parent"] == parent)) return &o;
    return nullptr;
}

json figure(const json& state, const std::string& root) {
    for (const json& o : state["objects"])
        if (o["name"] == root && o["parent"].is_null()) return o["components"]["stick"];
    return json();
}

int count(const json& state, const std::string& name) {
    int n = 0;
    for (const json& o : state["objects"]) n += o["name"] == name;
    return n;
}

// Plays of a clip, optionally only those of one object.
std::vector<int> playsOf(const json& state, const std::string& clip, const json& object = json()) {
    std::vector<int> frames;
    for (const json& p : state["sounds"])
        if (p["clip"] == clip && (object.is_null() || p["object"] == object)) frames.push_back(p["frame"].get<int>());
    return frames;
}

std::size_t criesOf(const json& state, const std::string& root, int after) {
    const json& id = (*objectNamed(state, root))["id"];
    std::size_t n = 0;
    for (const json& p : state["sounds"])
        if (p["object"] == id && p["frame"].get<int>() > after && p["clip"].get<std::string>().rfind("cry", 0) == 0) ++n;
    return n;
}

TEST(HouseholdSession, HotCoffeeScaldsTheFigureItLandsOnAndIsUsedUp) {
    const json& s = at(kCoffee);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_FLOAT_EQ(figure(s, "Stick3(Clone)")["health"].get<float>(), 7);
    EXPECT_EQ(figure(s, "Stick3(Clone)")["stay"], true);
    EXPECT_EQ(criesOf(s, "Stick3(Clone)", 0), 1u);
    EXPECT_EQ(count(s, "kafa(Clone)"), 0);
}

TEST(HouseholdSession, AnAppleHeldToTheFigureIsEatenAndHeals) {
    const json& s = at(kApple);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_FLOAT_EQ(figure(s, "Stick3(Clone)")["health"].get<float>(), 9);
    const json& voice = (*objectNamed(s, "Stick3(Clone)"))["id"];
    EXPECT_EQ(playsOf(s, "food_bite", voice).size(), 1u);
    EXPECT_EQ(count(s, "jabuka(Clone)"), 0);
    // Eaten before the player let go: the hold ended with it.
    EXPECT_TRUE(s["objects"][0]["components"]["display"]["pressedInst"].is_null());
}

TEST(HouseholdSession, TheHatGoesOntoTheGreenFiguresHead) {
    const json& s = at(kHat);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(figure(s, "Stick2(Clone)")["hat"], true);
    const json* root = objectNamed(s, "Stick2(Clone)");
    const json* head = objectNamed(s, "Head", (*root)["id"]);
    ASSERT_NE(head, nullptr);
    const json* worn = objectNamed(s, "Hat", (*head)["id"]);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ((*worn)["active"], true);
    EXPECT_EQ(count(s, "hat(Clone)"), 0);
}

TEST(HouseholdSession, AFiredHookHurtsOnceAndTheBatonDrawsBlood) {
    const json& hook = at(kHook);
    ASSERT_FALSE(hook.is_discarded());
    EXPECT_NEAR(figure(hook, "Stick2(Clone)")["health"].get<float>(), 10 - 1.9f, 1e-4);
    EXPECT_EQ((*objectNamed(hook, "heklica(Clone)"))["components"]["Heklica"]["ispaljeno"], false);

    const json& baton = at(kBaton);
    ASSERT_FALSE(baton.is_discarded());
    EXPECT_EQ(baton["faults"], json::array());
    // Each part the swing strikes takes 2, with blood; the figure still stands.
    const float lost = 10 - figure(baton, "Stick(Clone)")["health"].get<float>();
    EXPECT_GE(lost, 2);
    EXPECT_FLOAT_EQ(std::fmod(lost, 2.0f), 0);
    EXPECT_EQ(figure(baton, "Stick(Clone)")["stay"], true);
    EXPECT_GE(criesOf(baton, "Stick(Clone)", 240), 1u);
    // The hook lies where it fell and hurts no more.
    EXPECT_NEAR(figure(baton, "Stick2(Clone)")["health"].get<float>(), 10 - 1.9f, 1e-4);
}

TEST(HouseholdSession, TheBottleDroppedFromHighBreaksAndGoesTheOtherStaysAndTheBarIsLoaded) {
    const json& s = at(kBottlesAndWeights);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(count(s, "bottle1(Clone)"), 0) << "broken and gone 2 s later";
    const json* whole = objectNamed(s, "bottle2(Clone)");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ((*whole)["components"]["SpriteRenderer"]["sprite"], "bottle2");
    const std::vector<int> glass = playsOf(s, "glass_break");
    ASSERT_FALSE(glass.empty());
    // It fell 4.2 units: a little under a second after it appeared at frame 320.
    EXPECT_GT(glass[0], 360);
    EXPECT_LT(glass[0], 390);
    const json* bar = objectNamed(s, "sipka(Clone)");
    ASSERT_NE(bar, nullptr);
    std::vector<bool> plates;
    for (int i = 1; i <= 4; ++i) plates.push_back((*objectNamed(s, "Plate" + std::to_string(i), (*bar)["id"]))["active"]);
    EXPECT_EQ(plates, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(count(s, "teg(Clone)"), 0);
}

TEST(HouseholdSession, TheCactusPricksTheFigureItIsPushedInto) {
    const json& s = at(kCactus);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_NEAR(figure(s, "Stick2(Clone)")["health"].get<float>(), 10 - 1.9f - 2, 1e-4);
    EXPECT_GE(criesOf(s, "Stick2(Clone)", 550), 1u);
    EXPECT_EQ(at(kEnd)["faults"], json::array());
}

}  // namespace
