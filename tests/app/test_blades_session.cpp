// A scripted session with the blades and traps, end to end through the program: figures
// dropped onto the saw, into the crusher and onto the spikes are torn apart; a figure
// made limp on the scanner's belt is carried into its arch and keeps its joints on the
// odd entries only; the player drags one standing figure into the propeller and another
// through the laser gate, and both are torn; the figure nobody touches stands on. The
// script is scripts/blades_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kAfterDrops = 100, kAfterDrags = 200;

const json& at(int frame) { return sessionStateAt("blades_session.json", frame); }

const json* byId(const json& s, const json& id) {
    for (const json& o : s["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}
// The top-level objects of that name whose figure is torn.
int tornNamed(const json& s, const std::string& name) {
    int n = 0;
    for (const json& o : s["objects"])
        if (o["name"] == name && o["parent"].is_null() && o["components"].contains("stick"))
            n += o["components"]["stick"]["joint"] == false;
    return n;
}
// Entries of the figure's `childrens` whose object still has a hinge joint.
std::vector<int> jointed(const json& s, const std::string& name) {
    std::vector<int> out;
    const json figure = figureState(s, name);
    for (std::size_t i = 0; i < figure["childrens"].size(); ++i) {
        const json* part = byId(s, figure["childrens"][i]);
        if (part && (*part)["components"].contains("HingeJoint")) out.push_back(static_cast<int>(i));
    }
    return out;
}
int plays(const json& s, const std::string& clip) {
    int n = 0;
    for (const json& p : s["sounds"]) n += p["clip"] == clip;
    return n;
}

TEST(BladesSession, DroppedFiguresAreTornAndTheScannerLeavesTheOddEntriesJointed) {
    const json& s = at(kAfterDrops);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["faults"], json::array());
    for (const char* f : {"Stick4(Clone)", "Stick5(Clone)", "Stick6(Clone)"}) {
        const json figure = figureState(s, f);
        EXPECT_EQ(figure["stay"], false) << f;
        EXPECT_EQ(figure["joint"], false) << f;
        EXPECT_EQ(figure["timer"], true) << f;
    }
    EXPECT_TRUE(jointed(s, "Stick4(Clone)").empty());  // the saw
    EXPECT_TRUE(jointed(s, "Stick5(Clone)").empty());  // the crusher
    EXPECT_EQ(jointed(s, "Stick6(Clone)"), (std::vector<int>{3, 5, 7, 9}));
    EXPECT_EQ(tornNamed(s, "Stick2(Clone)"), 1);  // the copy on the spikes, not the scene's
    EXPECT_EQ(figureState(s, "Stick2(Clone)")["stay"], true);
    EXPECT_EQ(plays(s, "saw_tear1") + plays(s, "saw_tear2"), 1);
    EXPECT_EQ(plays(s, "crusher_crunch1") + plays(s, "crusher_crunch2"), 1);
    EXPECT_EQ(plays(s, "scanner_beep"), 1);
    // The figure dragged into the propeller: torn once, with its one chop.
    EXPECT_EQ(figureState(s, "Stick(Clone)")["joint"], false);
    EXPECT_EQ(plays(s, "propeller_chop"), 1);
}

TEST(BladesSession, TheRollersTurnAndThePropellerSwingsInItsRange) {
    for (int frame : {kAfterDrops, kAfterDrags}) {
        const json& s = at(frame);
        const json* crusher = rootObject(s, "drobilica(Clone)");
        const json* propeller = rootObject(s, "propeler(Clone)");
        ASSERT_TRUE(crusher && propeller);
        std::map<std::string, float> turned;
        for (const json& o : s["objects"]) {
            if (o["parent"] == (*crusher)["id"]) turned[o["name"]] = o["rotation"].get<float>() - (*crusher)["rotation"].get<float>();
            if (o["parent"] == (*propeller)["id"] && o["name"] == "Blades") {
                EXPECT_GE(o["scale"][0].get<float>(), -0.2f - 1e-4f);
                EXPECT_LE(o["scale"][0].get<float>(), 1.4f + 1e-4f);
            }
        }
        // Opposite senses, the same speed (angles come back within -180..180).
        EXPECT_NEAR(std::remainder(turned["drobilica1"] + turned["drobilica2"], 360.0f), 0, 1) << frame;
        EXPECT_GT(std::fabs(std::remainder(turned["drobilica1"], 360.0f)), 1) << frame;
    }
}

TEST(BladesSession, AFigureDraggedThroughTheGateIsTornAndTheTornAreRemoved) {
    const json& s = at(kAfterDrags);
    EXPECT_EQ(s["faults"], json::array());
    const json dragged = figureState(s, "Stick3(Clone)");
    EXPECT_EQ(dragged["joint"], false);
    EXPECT_TRUE(jointed(s, "Stick3(Clone)").empty());
    EXPECT_EQ(plays(s, "tesla_crackle"), 1);  // the gate's zap, `sounds` entry 1
    for (const char* f : {"Stick4(Clone)", "Stick5(Clone)", "Stick6(Clone)"}) EXPECT_EQ(rootObject(s, f), nullptr) << f;
    EXPECT_EQ(tornNamed(s, "Stick2(Clone)"), 0);  // the spiked copy went two seconds later
    EXPECT_EQ(figureState(s, "Stick2(Clone)")["stay"], true);  // nothing reached the scene's own
}

}  // namespace
