// A scripted session with the machines, end to end through the program: a figure dropped
// onto the printer is left alone until the player holds it there; then the part that
// touched goes, and 1.5 s later a limp copy of the same kind comes out 1.5 units above the
// printer; a figure dropped into the chimney is torn and flung up, one dropped onto the
// truck's roof is torn and flung off its front; the torn and the printed go two seconds
// later, the figure the printer took a part from stays. The script is
// scripts/machines_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kDropped = 200, kSwallowed = 300, kPrinted = 345, kGone = 600;

const json& at(int frame) { return sessionStateAt("machines_session.json", frame); }

std::vector<const json*> roots(const json& state, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : state["objects"])
        if (o["name"] == name && o["parent"].is_null()) out.push_back(&o);
    return out;
}
std::vector<const json*> partsOf(const json& state, const json& root) {
    std::vector<const json*> out;
    for (const json& o : state["objects"])
        if (o["parent"] == root["id"]) out.push_back(&o);
    return out;
}
int playsOf(const json& state, const std::string& clip) {
    int n = 0;
    for (const json& p : state["sounds"]) n += p["clip"] == clip;
    return n;
}
// The fastest a part of the figure moves along x (sign kept) or y.
float fastest(const json& state, const std::string& figure, int axis) {
    float best = 0;
    for (const json* p : partsOf(state, *rootObject(state, figure))) {
        const float v = (*p)["components"]["RigidBody"]["velocity"][axis].get<float>();
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

TEST(MachinesSession, AFigureDroppedOnThePrinterIsLeftAloneUntilItIsHeldThere) {
    const json& dropped = at(kDropped);
    ASSERT_FALSE(dropped.is_discarded());
    ASSERT_EQ(roots(dropped, "Stick5(Clone)").size(), 1u);
    EXPECT_EQ(partsOf(dropped, *roots(dropped, "Stick5(Clone)")[0]).size(), 11u);
    EXPECT_EQ(figureState(dropped, "Stick5(Clone)")["stay"], true);
    EXPECT_EQ(playsOf(dropped, "printer_print"), 0);

    const json& swallowed = at(kSwallowed);
    ASSERT_EQ(roots(swallowed, "Stick5(Clone)").size(), 1u);  // the part went, not the figure
    EXPECT_EQ(partsOf(swallowed, *roots(swallowed, "Stick5(Clone)")[0]).size(), 10u);
    EXPECT_EQ((*rootObject(swallowed, "stampac(Clone)"))["components"]["Stampac"]["called"], true);
    EXPECT_EQ(playsOf(swallowed, "printer_print"), 1);
    EXPECT_EQ(swallowed["faults"], json::array());
}

TEST(MachinesSession, ALimpCopyOfTheHeldFigureIsPrintedAboveThePrinter) {
    const json& s = at(kPrinted);
    EXPECT_EQ(s["faults"], json::array());
    const auto figures = roots(s, "Stick5(Clone)");
    ASSERT_EQ(figures.size(), 2u);
    const json& copy = *figures[1];  // made after the original
    EXPECT_EQ(copy["components"]["stick"]["stay"], false);
    EXPECT_EQ(copy["components"]["stick"]["joint"], false);
    EXPECT_EQ(copy["components"]["stick"]["timer"], true);
    EXPECT_EQ(partsOf(s, copy).size(), 11u);
    const json& printer = *rootObject(s, "stampac(Clone)");
    EXPECT_NEAR(copy["position"][0].get<float>(), printer["position"][0].get<float>(), 0.02f);
    EXPECT_NEAR(copy["position"][1].get<float>(), printer["position"][1].get<float>() + 1.5f, 0.02f);
    EXPECT_EQ(printer["components"]["Stampac"]["called"], false);  // ready again
    EXPECT_EQ((*figures[0])["components"]["stick"]["joint"], true);
}

TEST(MachinesSession, TheChimneyAndTheTruckTearTheirFiguresAndFlingThem) {
    const json& s = at(kPrinted);
    for (const char* f : {"Stick4(Clone)", "Stick6(Clone)"}) {
        EXPECT_EQ(figureState(s, f)["stay"], false) << f;
        EXPECT_EQ(figureState(s, f)["joint"], false) << f;
        EXPECT_EQ(figureState(s, f)["timer"], true) << f;
    }
    EXPECT_EQ(playsOf(s, "chimney_roar"), 1);
    EXPECT_EQ(playsOf(s, "truck_horn"), 1);
    EXPECT_GT(fastest(s, "Stick4(Clone)", 1), 20);   // up out of the chimney
    EXPECT_LT(fastest(s, "Stick6(Clone)", 0), -20);  // off the truck's front
}

TEST(MachinesSession, TheTornAndThePrintedGoTwoSecondsLaterAndTheOriginalStays) {
    const json& s = at(kGone);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_EQ(rootObject(s, "Stick4(Clone)"), nullptr);
    EXPECT_EQ(rootObject(s, "Stick6(Clone)"), nullptr);
    ASSERT_EQ(roots(s, "Stick5(Clone)").size(), 1u);
    EXPECT_EQ(partsOf(s, *roots(s, "Stick5(Clone)")[0]).size(), 10u);
}

}  // namespace
