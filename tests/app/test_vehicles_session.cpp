// A scripted session with the vehicles, end to end through the program, each run with a
// real figure in its way (scripts/vehicles_session.json; the room is cleared between the
// four rounds):
//   1. the bicycle, tapped on its switch at frame 63 and again a second later, stops 2.5 s
//      after the first tap; the motorbike, made mirrored, rides left; both shove a figure;
//   2. the lawn mower rides right and the mirrored segway left, shoving their figures;
//   3. the light tank, started by the switch on its turret, and the heavy one, made
//      mirrored, pressed (which fills its launcher slot and shows its button) and started
//      as its launcher button starts it, drive 2 s and push their figures;
//   4. the desert tank and the mirrored scooter, and the mine cart with a figure riding on
//      its load, carried off to the side the cart drew.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kFirstTap = 63;  // the bicycle's switch is released, so tapped, here
constexpr int kRunFrames = 150;

const json& at(int frame) { return sessionStateAt("vehicles_session.json", frame); }

const json& root(const json& state, const std::string& name) { return expectRoot(state, name); }
float x(const json& state, const std::string& name) { return root(state, name)["position"][0].get<float>(); }
// Where a figure's torso is: the figure's root stays where it was made.
float torsoX(const json& state, const std::string& figure) {
    const json& r = root(state, figure);
    for (const json& o : state["objects"])
        if (o["parent"] == r["id"] && o["tag"] == "telo1") return o["position"][0].get<float>();
    ADD_FAILURE() << figure << " has no torso";
    return 0;
}
bool flag(const json& state, const std::string& name, const char* component, const char* field) {
    return root(state, name)["components"][component][field].get<bool>();
}

TEST(VehiclesSession, TheBicycleStartedTwiceStopsTwoAndAHalfSecondsAfterTheFirstStart) {
    const json& running = at(kFirstTap + kRunFrames - 3);
    const json& stopped = at(kFirstTap + kRunFrames + 3);
    EXPECT_EQ(stopped["faults"], json::array());
    EXPECT_TRUE(flag(running, "bicikla(Clone)", "Bicikla", "prekidac"));
    EXPECT_FALSE(flag(stopped, "bicikla(Clone)", "Bicikla", "prekidac"));
    EXPECT_GT(x(stopped, "bicikla(Clone)") - -23, 6);  // it faces right
    int clicks = 0;  // both taps on the bicycle reached its switch, and the one on the motorbike
    for (const json& p : stopped["sounds"]) clicks += p["clip"] == "item_switch_click";
    EXPECT_EQ(clicks, 3);
    // The motorbike, tapped 10 frames after the bicycle, is still running, leftwards.
    EXPECT_TRUE(flag(stopped, "motor(Clone)", "Motor", "prekidac"));
    EXPECT_EQ(root(stopped, "motor(Clone)")["scale"][0], -1);
    EXPECT_LT(x(stopped, "motor(Clone)") - 23, -10);
    const json& later = at(400);
    EXPECT_GT(torsoX(later, "Stick4(Clone)") - -15, 3);
    EXPECT_LT(torsoX(later, "Stick5(Clone)") - 15, -8);
    EXPECT_TRUE(figureState(later, "Stick4(Clone)")["stay"].get<bool>());  // shoved, not hurt
    EXPECT_EQ(figureState(later, "Stick4(Clone)")["health"], 10);
}

TEST(VehiclesSession, TheLawnMowerAndTheMirroredSegwayShoveTheirFigures) {
    const json& s = at(800);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_FALSE(flag(s, "kosacica(Clone)", "Kosacica", "prekidac"));
    EXPECT_FALSE(flag(s, "segway(Clone)", "Segway", "prekidac"));
    EXPECT_GT(x(s, "kosacica(Clone)") - -23, 8);
    EXPECT_LT(x(s, "segway(Clone)") - 23, -8);
    EXPECT_GT(torsoX(s, "Stick2(Clone)") - -15, 3);
    EXPECT_LT(torsoX(s, "Stick6(Clone)") - 15, -3);
    EXPECT_NEAR(root(s, "segway(Clone)")["rotation"].get<float>(), 0, 1);  // it stays upright on its wheel
}

TEST(VehiclesSession, DrivingTanksStartedByTheirSwitchAndAsTheirLauncherButtonDoes) {
    const json& driving = at(920);
    EXPECT_EQ(driving["faults"], json::array());
    EXPECT_TRUE(flag(driving, "tank4(Clone)", "CarTank", "go"));
    EXPECT_TRUE(flag(driving, "tank8(Clone)", "CarTank", "go"));
    // Pressing a tank selects it: its slot holds it and its button is the one shown.
    const json& d = root(driving, "Main Camera")["components"]["display"];
    EXPECT_EQ(d["globalTank4"], root(driving, "tank4(Clone)")["id"]);
    EXPECT_EQ(d["globalTank8"], root(driving, "tank8(Clone)")["id"]);
    for (const json& o : driving["objects"]) {
        if (o["name"] == "tank4Button" || o["name"] == "tank8Button") {
            EXPECT_EQ(o["active"].get<bool>(), o["name"] == "tank8Button") << o["name"];
        }
    }
    const json& s = at(1200);
    EXPECT_FALSE(flag(s, "tank4(Clone)", "CarTank", "go"));
    EXPECT_FALSE(flag(s, "tank8(Clone)", "CarTank", "go"));
    EXPECT_GT(x(s, "tank4(Clone)") - -22, 8);
    EXPECT_LT(x(s, "tank8(Clone)") - 21.5f, -8);
    EXPECT_GT(torsoX(s, "Stick(Clone)") - -13, 3);
    EXPECT_LT(torsoX(s, "Stick3(Clone)") - 12, -3);
}

TEST(VehiclesSession, TheMineCartCarriesItsRiderAndTheLastTwoShoveTheirs) {
    const json& s = at(1600);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_FALSE(flag(s, "minecart(Clone)", "Minecart", "go"));
    const float cart = x(s, "minecart(Clone)");
    EXPECT_GT(std::abs(cart), 4);
    EXPECT_NEAR(torsoX(s, "Stick6(Clone)"), cart, 1.5f);  // still on its load
    EXPECT_TRUE(figureState(s, "Stick6(Clone)")["stay"].get<bool>());
    EXPECT_GT(x(s, "tank5(Clone)") - -22, 8);
    EXPECT_LT(x(s, "skuter(Clone)") - 23, -8);
    EXPECT_GT(torsoX(s, "Stick4(Clone)") - -13, 3);
    EXPECT_LT(torsoX(s, "Stick5(Clone)") - 15, -8);
    // Every vehicle's engine was heard.
    std::set<std::string> heard;
    for (const json& p : s["sounds"]) heard.insert(p["clip"].get<std::string>());
    for (const char* clip : {"bike_pedal", "motorbike_engine", "mower_engine", "segway_whine", "tank_engine",
                             "scooter_engine", "minecart_rattle"})
        EXPECT_TRUE(heard.count(clip)) << clip;
}

}  // namespace
