// A scripted session with the carriers, end to end through the program: a crate on each
// belt, a figure standing on each of the two belts that move everything, a limp figure on
// the belt for figures, a figure dropped on the jump ramp and one on the carousel's roof,
// and a knife held and pushed into the carousel. The script is
// scripts/carriers_session.json; each stop replays it to that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr const char* kScript = "carriers_session.json";
const json& at(int frame) { return sessionStateAt(kScript, frame); }

// Top-level objects of that name, in the order they were made.
std::vector<const json*> rootsNamed(const json& state, const std::string& name) {
    std::vector<const json*> out;
    for (const json& o : state["objects"])
        if (o["name"] == name && o["parent"].is_null()) out.push_back(&o);
    return out;
}
// The `n`-th figure of that root name and the position of its torso ("Body").
struct Figure {
    json stick;
    float x = 0, y = 0;
};
Figure figure(const json& state, const std::string& name, std::size_t n = 0) {
    const auto roots = rootsNamed(state, name);
    if (roots.size() <= n) return {};
    Figure f{(*roots[n])["components"]["stick"]};
    for (const json& o : state["objects"])
        if (o["parent"] == (*roots[n])["id"] && o["name"] == "Body") {
            f.x = o["position"][0].get<float>();
            f.y = o["position"][1].get<float>();
        }
    return f;
}
float xOf(const json& state, const std::string& name, std::size_t n) {
    const auto roots = rootsNamed(state, name);
    return roots.size() > n ? (*roots[n])["position"][0].get<float>() : 0;
}
// Frames at which `clip` was played, by any source.
std::vector<int> playsOf(const json& state, const std::string& clip) {
    std::vector<int> out;
    for (const json& p : state["sounds"])
        if (p["clip"] == clip) out.push_back(p["frame"].get<int>());
    return out;
}

// Crates spawned at frame 20 on the belt facing right (x = -21.5), on the belt for
// figures (16) and on the mirrored belt (21.5).
TEST(CarriersSession, BeltsMoveCratesTheWayTheyRunAndTheFigureBeltLeavesItsCrate) {
    const json& s = at(150);
    EXPECT_EQ(s["faults"], json::array());
    EXPECT_LT(xOf(s, "box(Clone)", 0), -21.5f - 1);
    EXPECT_NEAR(xOf(s, "box(Clone)", 1), 16, 0.05f);
    EXPECT_GT(xOf(s, "box(Clone)", 2), 21.5f + 1);
    EXPECT_NEAR(xOf(at(299), "box(Clone)", 1), 16, 0.05f);
}

// A Stick4 stands on each of the belts that move everything from frame 160: each is
// swept off the way its belt runs, into the wall behind.
TEST(CarriersSession, BeltsCarryTheFiguresStandingOnThem) {
    const json& s = at(260);
    EXPECT_LT(figure(s, "Stick4(Clone)", 0).x, -21.5f - 2);
    EXPECT_GT(figure(s, "Stick4(Clone)", 1).x, 21.5f + 2);
}

// A Stick6 made limp at frame 300 falls across the belt for figures (x = 15, its tread 4.8
// long) and is carried towards +x, off its end, where it drops: carried, not thrown.
TEST(CarriersSession, TheFigureBeltCarriesALimpFigure) {
    const Figure was = figure(at(330), "Stick6(Clone)");
    EXPECT_EQ(was.stick["stay"], false);
    EXPECT_LT(was.x, 16);
    const float beltEnd = 15 + 2.4f;
    EXPECT_GT(figure(at(450), "Stick6(Clone)").x, beltEnd);
    EXPECT_LT(figure(at(450), "Stick6(Clone)").x, beltEnd + 2);
}

// The first Stick5 lands on the ramp: it is thrown high, standing still, and the ramp shows
// its pressed picture at the throw and its resting one again soon after.
TEST(CarriersSession, TheJumpRampThrowsAFigureHighAndShowsItsPressedPicture) {
    const json& late = at(260);
    const Figure thrown = figure(late, "Stick5(Clone)", 0);
    EXPECT_EQ(thrown.stick["stay"], true);
    EXPECT_GT(thrown.y, 2);  // its torso stands at about -2.4 on the ramp
    const std::vector<int> springs = playsOf(late, "ramp_boing");
    ASSERT_FALSE(springs.empty());
    ASSERT_EQ(springs[0], 178) << "the script's stops below are set at the first throw";
    const auto picture = [](const json& s) {
        return (*rootsNamed(s, "skakaonica(Clone)").at(0))["components"]["SpriteRenderer"]["sprite"];
    };
    EXPECT_EQ(picture(at(179)), "jump_ramp_pressed");
    EXPECT_EQ(picture(at(190)), "jump_ramp");
}

// The second Stick5 drops onto the carousel's roof: knocked down, crying, flung aside,
// the ride sounding. Then a knife held against its side sounds the ride again.
TEST(CarriersSession, TheCarouselKnocksAFigureDownAndFlingsItAndAHeldKnife) {
    const json& s = at(260);
    const Figure hit = figure(s, "Stick5(Clone)", 1);
    EXPECT_EQ(hit.stick["stay"], false);
    EXPECT_GT(std::abs(hit.x + 14.5f), 3);
    const int figureId = (*rootsNamed(s, "Stick5(Clone)").at(1))["id"];
    int cries = 0;
    for (const json& p : s["sounds"]) cries += p["object"] == figureId;
    EXPECT_GE(cries, 1);
    EXPECT_FALSE(playsOf(s, "carousel_tune").empty());

    const json& holding = at(440);
    ASSERT_EQ(rootsNamed(holding, "noz(Clone)").size(), 1u);
    EXPECT_EQ((*rootsNamed(holding, "noz(Clone)")[0])["components"]["stickPress"]["press"], true);
    int knifeRides = 0;
    for (int frame : playsOf(at(470), "carousel_tune")) knifeRides += frame > 401 && frame <= 460;
    EXPECT_GE(knifeRides, 1);
    EXPECT_EQ(at(470)["faults"], json::array());
}

}  // namespace
