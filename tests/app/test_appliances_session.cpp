// A scripted session with the appliances, end to end through the program: each one is
// switched by a tap on the switch drawn on it, with a shipped figure standing at it. The
// toilet's figure has stood asleep in the bowl for five seconds when the handle is pulled
// and pulled again mid-flush; two figures share the bell, which is rung and stopped again;
// the cassette player keeps wearing down its figure after it goes limp; the camera's
// shutter fires the screen's flash. The script is scripts/appliances_session.json; each
// stop replays it up to that frame and checks the state dump.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

// Frames of the script: the toilet's handle at 400 and 490, the telescope's switch at
// 420, the alarm's at 440, the bell's at 460 and 560, the cassette player's at 480, the
// camera's shutter at 600.
constexpr int kBeforeSwitching = 399, kFlushedASecond = 461, kBellRinging = 555, kPhoto = 610, kAfter = 700;

const json& at(int frame) { return sessionStateAt("appliances_session.json", frame); }

const json& root(const json& state, const std::string& name) {
    static const json none;
    const json* o = rootObject(state, name);
    return o ? *o : none;
}
json figure(const json& state, const std::string& name) { return root(state, name)["components"]["stick"]; }
float health(const json& state, const std::string& name) { return figure(state, name)["health"].get<float>(); }

std::vector<int> playsBy(const json& state, int objectId, const std::string& clip = "") {
    std::vector<int> frames;
    for (const json& p : state["sounds"])
        if (p["object"] == objectId && (clip.empty() || p["clip"] == clip)) frames.push_back(p["frame"].get<int>());
    return frames;
}

bool flashShown(const json& state) {
    for (const json& o : state["objects"])
        if (o["name"] == "CameraFlash") return o["active"].get<bool>();
    ADD_FAILURE() << "no CameraFlash";
    return false;
}

TEST(AppliancesSession, SwitchedOffNothingIsHurt) {
    const json& s = at(kBeforeSwitching);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    for (const char* f : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)", "Stick4(Clone)", "Stick5(Clone)", "Stick6(Clone)"})
        EXPECT_EQ(health(s, f), 10) << f;
    EXPECT_FALSE(flashShown(s));
}

TEST(AppliancesSession, TheToiletsFlushHurtsItsSleepingFigureThreeTimesASecondThenLeavesItLimp) {
    const json& s = at(kFlushedASecond);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(root(s, "wc(Clone)")["components"]["Toilet"]["prekidac"], true);
    EXPECT_FLOAT_EQ(health(s, "Stick(Clone)"), 1);
    const std::vector<int> cries = playsBy(s, root(s, "Stick(Clone)")["id"].get<int>());
    ASSERT_EQ(cries.size(), 3u);
    for (std::size_t i = 1; i < cries.size(); ++i) EXPECT_NEAR(cries[i] - cries[i - 1], 24, 2) << i;  // 0.4 s

    const json& later = at(kPhoto);  // the second pull at 490 neither restarted nor lengthened it
    EXPECT_EQ(figure(later, "Stick(Clone)")["stay"], false);
    EXPECT_EQ(root(later, "wc(Clone)")["components"]["Toilet"]["prekidac"], true);  // 3.5 s after 402 is frame 612
    const json& after = at(kAfter);
    EXPECT_EQ(root(after, "wc(Clone)")["components"]["Toilet"]["prekidac"], false);
    EXPECT_EQ(playsBy(after, root(after, "Stick(Clone)")["id"].get<int>()).size(), 4u) << "no cries once limp";
}

TEST(AppliancesSession, TheTelescopeZapsItsNeighbourOnceEvery0_8s) {
    const json& s = at(kAfter);
    const std::vector<int> zaps = playsBy(s, root(s, "durbin(Clone)")["id"].get<int>(), "telescope_zap");
    ASSERT_GE(zaps.size(), 5u);  // switched on at 421, 4.65 s before the end
    for (std::size_t i = 1; i < zaps.size(); ++i) EXPECT_GE(zaps[i] - zaps[i - 1], 48) << i;
    EXPECT_FLOAT_EQ(health(s, "Stick2(Clone)"), 10 - static_cast<float>(zaps.size()));
    EXPECT_EQ(figure(s, "Stick2(Clone)")["stay"], true);
}

TEST(AppliancesSession, TheAlarmDeafensItsFigureLimpInAFewSeconds) {
    EXPECT_LT(health(at(kFlushedASecond), "Stick3(Clone)"), 10);
    const json& s = at(kPhoto);
    EXPECT_EQ(figure(s, "Stick3(Clone)")["stay"], false);
    EXPECT_FLOAT_EQ(health(at(kAfter), "Stick3(Clone)"), 0) << "a limp figure is left alone";
}

TEST(AppliancesSession, TwoFiguresUnderTheBellShareItsCooldownAndItsSwitchStopsIt) {
    const json& ringing = at(kBellRinging);
    const float lost = 20 - health(ringing, "Stick4(Clone)") - health(ringing, "Stick5(Clone)");
    // Rung at frame 461 for 94 frames: a hit of 2 at most every 0.4 s, whoever takes it.
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, 8);
    const json& stopped = at(kPhoto);
    const json& after = at(kAfter);
    EXPECT_EQ(root(after, "zvono(Clone)")["components"]["Ring"]["prekidac"], false);
    EXPECT_EQ(health(after, "Stick4(Clone)") + health(after, "Stick5(Clone)"),
              health(stopped, "Stick4(Clone)") + health(stopped, "Stick5(Clone)"));
}

TEST(AppliancesSession, TheCassettePlayerKeepsHurtingItsFigureAfterItGoesLimp) {
    const json& photo = at(kPhoto);
    const json& after = at(kAfter);
    EXPECT_EQ(figure(photo, "Stick6(Clone)")["stay"], false);
    // 1.5 s more of music: about a point every 0.1 s.
    const float lost = health(photo, "Stick6(Clone)") - health(after, "Stick6(Clone)");
    EXPECT_GE(lost, 12);
    EXPECT_LE(lost, 15);
}

TEST(AppliancesSession, TheCameraShutterFiresTheFlashForASecond) {
    const json& photo = at(kPhoto);
    EXPECT_TRUE(flashShown(photo));
    EXPECT_EQ(playsBy(photo, root(photo, "fotoaparat(Clone)")["id"].get<int>(), "camera_shutter_click").size(), 1u);
    const json& after = at(kAfter);
    EXPECT_FALSE(flashShown(after));
    EXPECT_EQ(after["faults"], json::array());
}

}  // namespace
