// A scripted session with the fliers and the launchers, end to end through the program
// with the real pointer: tank 1 pressed and its button clicked fires one shell 5.85 ahead
// and 0.55 up that knocks out a figure, a second click fires nothing, and the detonate
// button beside it blows up the barrel behind it; the helicopter's button switches it on
// (it climbs, and its rotor knocks out a figure dropped on it) and off again; the mortar's
// switch fires its volley; tank 3 and the mirrored tank 2 fire; the copter's switch sends
// it up and left; the bell's button rings it; the button of a driving tank sets it off. The script is scripts/fliers_session.json.
#include <gtest/gtest.h>

#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kTank1Shot = 71, kSecondClick = 100, kDetonated = 140, kBarrelGone = 280;
constexpr int kHeliOn = 352, kHeliClimbed = 531, kHeliOff = 545, kVolley = 781, kLast = 941, kDriving = 1070;
constexpr int kTank4Clicked = 1011;
constexpr int kHeliButtonClick = 351, kMortarTap = 743;

const json& at(int frame) { return sessionStateAt("fliers_session.json", frame); }

std::vector<const json*> roots(const json& s, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : s["objects"])
        if (o["name"] == name && o["parent"].is_null()) out.push_back(&o);
    return out;
}
const json& objectNamed(const json& s, const std::string& name) {
    for (const json& o : s["objects"])
        if (o["name"] == name) return o;
    static const json none;
    return none;
}
const json& display(const json& s) { return objectNamed(s, "Main Camera")["components"]["display"]; }
float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }
std::vector<int> framesOf(const json& s, const std::string& clip) {
    std::vector<int> out;
    for (const json& p : s["sounds"])
        if (p["clip"] == clip) out.push_back(p["frame"].get<int>());
    return out;
}
bool shown(const json& s, const std::string& button) { return objectNamed(s, button)["active"].get<bool>(); }
std::string picture(const json& s, const std::string& button) {
    return objectNamed(s, button)["components"]["Image"]["sprite"].get<std::string>();
}

TEST(FliersSession, TankOneFiresOneShellAheadOfItAndThenNothing) {
    const json& s = at(kTank1Shot);
    EXPECT_EQ(s["faults"], json::array());
    const json& tank = *rootObject(s, "tank1(Clone)");
    const auto shells = roots(s, "tankShell(Clone)");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NEAR(x(*shells[0]) - x(tank), 5.85f, 1e-3f);
    EXPECT_NEAR(y(*shells[0]) - y(tank), 0.55f, 1e-3f);
    EXPECT_EQ(framesOf(s, "tank_cannon"), std::vector<int>{kTank1Shot});
    EXPECT_FALSE(shown(s, "tank1Button"));
    EXPECT_TRUE(display(s)["globalTank1"].is_null());

    const json& later = at(kSecondClick);
    EXPECT_EQ(roots(later, "tankShell(Clone)").size(), 1u);  // the second click made none
    EXPECT_EQ(framesOf(later, "tank_cannon").size(), 1u);
    EXPECT_EQ(figureState(later, "Stick4(Clone)")["stay"], false);  // the shell went off on it
}

TEST(FliersSession, DetonateButtonBlowsUpTheBarrelBehindTankOneOnly) {
    const json& s = at(kDetonated);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_FALSE(shown(s, "tank1Button"));
    EXPECT_TRUE(display(s)["globalTank1"].is_null());
    const auto barrels = roots(s, "barrel(Clone)");
    ASSERT_EQ(barrels.size(), 2u);
    EXPECT_EQ((*barrels[0])["components"]["SpriteRenderer"]["enabled"], false);  // 5 from the tank: gone off
    EXPECT_EQ((*barrels[1])["components"]["SpriteRenderer"]["enabled"], true);   // 10 away: only pushed
    EXPECT_LT(x(*barrels[1]), -16.1f);
    EXPECT_EQ(roots(at(kBarrelGone), "barrel(Clone)").size(), 1u);
}

TEST(FliersSession, HelicopterButtonSwitchesItOnToClimbAndOffToFall) {
    const json& on = at(kHeliOn);
    EXPECT_EQ(on["faults"], json::array());
    const json& heli = *rootObject(on, "tank6(Clone)");
    EXPECT_EQ(heli["components"]["Heli"]["turnedOn"], true);
    EXPECT_NEAR(heli["components"]["RigidBody"]["gravityScale"].get<float>(), 0.1f, 1e-6f);
    EXPECT_TRUE(shown(on, "heliButton"));
    EXPECT_EQ(picture(on, "heliButton"), "magnet_on");
    EXPECT_EQ(framesOf(on, "heli_rotor"), std::vector<int>{kHeliButtonClick});

    const json& climbed = at(kHeliClimbed);  // three seconds after the click
    EXPECT_GT(y(*rootObject(climbed, "tank6(Clone)")), y(heli) + 1);
    EXPECT_EQ(figureState(climbed, "Stick5(Clone)")["stay"], false);  // dropped onto the running rotor
    EXPECT_FALSE(framesOf(climbed, "rotor_whack").empty());

    const json& off = at(kHeliOff);
    const json& fallen = *rootObject(off, "tank6(Clone)");
    EXPECT_EQ(fallen["components"]["Heli"]["turnedOn"], false);
    EXPECT_NEAR(fallen["components"]["RigidBody"]["gravityScale"].get<float>(), 1.4f, 1e-6f);
    EXPECT_EQ(picture(off, "heliButton"), "magnet_off");
    EXPECT_TRUE(shown(off, "heliButton"));  // a switch keeps its button
    int rotors = 0;
    for (const json& o : off["objects"]) {
        if (o["parent"] != fallen["id"] || (o["name"] != "Rotor" && o["name"] != "TailRotor")) continue;
        EXPECT_EQ(o["scale"], json::parse("[1.0, 1.0]")) << o["name"];  // at rest
        ++rotors;
    }
    EXPECT_EQ(rotors, 2);
}

TEST(FliersSession, MortarFiresTwoShellsOneToEachSideAQuarterSecondApart) {
    const json& s = at(kVolley);
    EXPECT_EQ(s["faults"], json::array());
    const auto thumps = framesOf(s, "mortar_thump");
    ASSERT_EQ(thumps.size(), 2u);
    EXPECT_NEAR((thumps[0] - kMortarTap) / 60.0, 0.25, 2.5 / 60);
    EXPECT_NEAR((thumps[1] - kMortarTap) / 60.0, 0.5, 2.5 / 60);
    const json& mortar = *rootObject(s, "minobacac(Clone)");
    const auto shells = roots(s, "mortarShell(Clone)");
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_GT(x(*shells[0]), x(mortar) + 0.5f);  // the first up and to the right
    EXPECT_LT(x(*shells[1]), x(mortar) - 0.5f);  // the second to the left
    for (const json* shell : shells) EXPECT_GT(y(*shell), y(mortar) + 2);
    EXPECT_EQ(mortar["components"]["SpriteRenderer"]["sprite"], "mortar_empty");
    EXPECT_EQ((*rootObject(at(kLast), "minobacac(Clone)"))["components"]["SpriteRenderer"]["sprite"], "mortar_loaded");
}

TEST(FliersSession, TankThreeAndTheMirroredTankTwoFireTheirWays) {
    const json& s = at(kVolley);
    const json& tank3 = *rootObject(s, "tank3(Clone)");
    const auto shells = roots(s, "tankShell(Clone)");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NEAR(x(*shells[0]) - x(tank3), 3.7f, 1e-3f);
    EXPECT_NEAR(y(*shells[0]) - y(tank3), 1.4f, 1e-3f);

    const json& last = at(kLast);
    const json& tank2 = *rootObject(last, "tank2(Clone)");
    EXPECT_LT(tank2["scale"][0].get<float>(), 0);  // made while the mirror switch was on
    const json* shell = nullptr;
    for (const json* o : roots(last, "tankShell(Clone)"))
        if (x(*o) < x(tank2)) shell = o;
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(x(*shell) - x(tank2), -5.65f, 1e-3f);  // behind it as drawn: ahead of the mirrored tank
    EXPECT_NEAR(y(*shell) - y(tank2), 0.7f, 1e-3f);
    EXPECT_LT((*shell)["scale"][0].get<float>(), 0);
    EXPECT_FALSE(shown(last, "tank2Button"));
}

TEST(FliersSession, CopterFliesUpAndLeftAndTheBellRingsFromItsButton) {
    const json& s = at(kLast);
    EXPECT_EQ(s["faults"], json::array());
    const json& copter = *rootObject(s, "copter(Clone)");
    EXPECT_EQ(copter["components"]["Copter"]["prekidac"], true);
    EXPECT_GT(y(copter), -4.6f + 5);
    EXPECT_LT(x(copter), 9 - 2);
    EXPECT_FALSE(framesOf(s, "copter_buzz").empty());

    const json& bell = *rootObject(s, "zvono(Clone)");
    EXPECT_EQ(bell["components"]["Ring"]["prekidac"], true);
    EXPECT_EQ(picture(s, "ringButton"), "magnet_on");
    EXPECT_EQ(framesOf(s, "bell_strike").size(), 1u);
}

TEST(FliersSession, DrivingTankButtonSetsTheTankOff) {
    const json& before = at(kTank4Clicked - 1);
    const json& s = at(kDriving);
    EXPECT_EQ(s["faults"], json::array());
    const json& tank = *rootObject(s, "tank4(Clone)");
    EXPECT_EQ(tank["components"]["CarTank"]["go"], true);
    EXPECT_GT(x(tank), x(*rootObject(before, "tank4(Clone)")) + 0.5f);  // the way it faces
    EXPECT_TRUE(shown(before, "tank4Button"));
    EXPECT_FALSE(shown(s, "tank4Button"));
    EXPECT_TRUE(display(s)["globalTank4"].is_null());
}

}  // namespace
