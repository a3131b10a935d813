// A scripted session with the creatures and machines, end to end through the program,
// every control worked by a tap on the item: two bugs stand still for their first 2 s,
// then wander off (one into a figure, which it hurts) and only "bug1" chirps; the robot,
// started twice, strikes the figure in its reach 2 or 3 times in 10 s; the lift carries a
// figure to its top stop and keeps it there; the sewing machine shoots a hook every 2 s
// into a figure until it is switched off; the self-driving car drives right into a
// figure; a figure stands on the plain car; the shock absorber is flung across the room.
// The script is scripts/creatures_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

// Frames of the script: everything is made at 5, the figures at 40; the robot's Go button
// is tapped at 60 and 120, the lift's up button at 100, the sewing machine's switch at 150
// and 450 and its pedal at 160, the car's switch at 300, the shock absorber's at 720.
constexpr int kBugsMade = 5, kFirstGo = 60, kPedal = 160, kSwitchedOff = 450, kFling = 720;

const json& at(int frame) { return sessionStateAt("creatures_session.json", frame); }

const json& root(const json& state, const std::string& name) { return expectRoot(state, name); }
float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }
// A child of a dumped object by name.
const json* child(const json& state, const json& parent, const std::string& name) {
    for (const json& o : state["objects"])
        if (o["parent"] == parent["id"] && o["name"] == name) return &o;
    return nullptr;
}
int count(const json& state, const std::string& name) {
    int n = 0;
    for (const json& o : state["objects"]) n += o["name"] == name;
    return n;
}
int plays(const json& state, const std::string& clip, const json* by = nullptr) {
    int n = 0;
    for (const json& p : state["sounds"]) n += p["clip"] == clip && (!by || p["object"] == (*by)["id"]);
    return n;
}
float health(const json& state, const char* figure) { return figureState(state, figure)["health"].get<float>(); }

TEST(CreaturesSession, TwoBugsStandTwoSecondsThenWanderAndOnlyBug1Chirps) {
    const json& made = at(kBugsMade + 1);
    const json& still = at(kBugsMade + 115);  // 1.9 s after they were made
    for (const char* bug : {"bug1(Clone)", "bug2(Clone)"}) {
        EXPECT_NEAR(x(root(still, bug)), x(root(made, bug)), 0.01f) << bug;
        EXPECT_EQ(root(still, bug)["components"]["Animator"]["state"], "stand") << bug;
    }
    const json& later = at(kBugsMade + 690);  // 11.5 s
    EXPECT_EQ(later["faults"], json::array());
    for (const char* bug : {"bug1(Clone)", "bug2(Clone)"})
        EXPECT_GE(std::abs(x(root(later, bug)) - x(root(made, bug))), 1) << bug;
    EXPECT_GE(plays(later, "bug_chirp", &root(later, "bug1(Clone)")), 1);
    EXPECT_EQ(plays(later, "bug_chirp"), plays(later, "bug_chirp", &root(later, "bug1(Clone)")));
    // "bug2" wanders left into the figure standing there, which cries and loses points.
    const json& end = at(900);
    EXPECT_LT(health(end, "Stick(Clone)"), 10);
    EXPECT_EQ(figureState(end, "Stick(Clone)")["stay"], true);
}

TEST(CreaturesSession, TheRobotStartedTwiceStrikesItsFigureTwoOrThreeTimesInTenSeconds) {
    const json& s = at(kFirstGo + 600);
    EXPECT_EQ(s["faults"], json::array());
    const json& robot = root(s, "robot(Clone)");
    EXPECT_EQ(robot["components"]["Robot"]["on"], true);
    const int attacks = robot["components"]["Animator"]["triggerCount"].get<int>();
    EXPECT_GE(attacks, 2);
    EXPECT_LE(attacks, 3);
    // The figure in its reach, there since before the robot was started, loses a point a blow.
    EXPECT_FLOAT_EQ(health(s, "Stick2(Clone)"), 10.0f - static_cast<float>(attacks));
    EXPECT_GE(plays(s, "robot_clank", &robot), attacks);
}

TEST(CreaturesSession, TheLiftCarriesItsFigureToTheTopStopAndKeepsItThere) {
    const json& before = at(99);
    const json& lift = root(before, "lift(Clone)");
    const json* low = child(before, lift, "Platform");
    ASSERT_NE(low, nullptr);
    for (int frame : {290, 900}) {
        const json& s = at(frame);
        const json* platform = child(s, root(s, "lift(Clone)"), "Platform");
        ASSERT_NE(platform, nullptr);
        EXPECT_GE(y(*platform) - y(root(s, "lift(Clone)")), 2.7f) << frame;
        EXPECT_NEAR(y(*platform), y(*low) + 2.95f, 0.06f) << frame;
        const json* torso = child(s, root(s, "Stick3(Clone)"), "Body");
        ASSERT_NE(torso, nullptr);
        EXPECT_GT(y(*torso), -5.2f + 2.7f + 1) << frame;  // standing on the platform, high up
        EXPECT_EQ(figureState(s, "Stick3(Clone)")["stay"], true) << frame;
    }
}

TEST(CreaturesSession, TheSewingMachineShootsAHookEveryTwoSecondsUntilSwitchedOff) {
    EXPECT_EQ(count(at(kPedal + 118), "heklica(Clone)"), 0);
    EXPECT_EQ(count(at(kPedal + 130), "heklica(Clone)"), 1);
    EXPECT_EQ(count(at(kPedal + 250), "heklica(Clone)"), 2);
    const json& off = at(kSwitchedOff + 10);
    EXPECT_EQ(root(off, "sivaca(Clone)")["components"]["Sivaca"]["prekidac"], false);
    const json& end = at(900);  // the wait under way at the switch ended without a shot
    EXPECT_EQ(count(end, "heklica(Clone)"), 2);
    EXPECT_EQ(plays(end, "sewing_shot"), 2);
    EXPECT_NEAR(health(end, "Stick4(Clone)"), 10 - 2 * 1.9f, 1e-4f);  // both hooks struck it
}

TEST(CreaturesSession, TheCarDrivesRightIntoAFigureAndTheShockAbsorberIsFlung) {
    const json& before = at(299);
    const json& after = at(410);
    EXPECT_GT(x(root(after, "auto(Clone)")), x(root(before, "auto(Clone)")) + 8);
    const json* torso = child(after, root(after, "Stick5(Clone)"), "Body");
    ASSERT_NE(torso, nullptr);
    EXPECT_GT(x(*torso), 19.5f + 3);  // pushed along to the wall
    // The figure put on the plain car's roof stands there.
    const json& end = at(900);
    const json* rider = child(end, root(end, "Stick6(Clone)"), "Body");
    ASSERT_NE(rider, nullptr);
    EXPECT_GT(y(*rider), -5.2f + 1 + 2);
    EXPECT_EQ(figureState(end, "Stick6(Clone)")["stay"], true);
    const json& flung = at(kFling + 40);
    EXPECT_GT(y(root(flung, "amortizer(Clone)")), y(root(at(kFling - 1), "amortizer(Clone)")) + 3);
    EXPECT_EQ(plays(flung, "spring_boing"), 1);
}

}  // namespace
