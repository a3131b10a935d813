// One scripted play session in the sandbox, end to end through the program: the inventory
// bar is closed and opened again and its box cell makes a box; the box is dragged over a
// figure and dropped onto its head; two more boxes are tied with a rope and cut apart; one of them is
// dragged into the bin; delete all clears the room. The script (scripts/sandbox_session.json)
// is replayed up to each step's frame, and the state dump and the screenshot of that frame
// are checked. Replays of one script are identical (Cli.ScriptedRunsAreRepeatable), so each
// stop sees the same session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>

#include "cli_fixture.h"
#include "frontend/sdl/png_file.h"

namespace {

using namespace sb::test;
using nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;

struct Stop {
    json state;
    std::optional<sb::Image> picture;
};

// The session's frames worth stopping at, and whether a screenshot is wanted there.
const std::pair<int, bool> kStops[] = {
    {10, false},   // the bar closed
    {40, false},   // the bar open again; the box made and falling
    {229, false},  // the box held over the first figure
    {290, false},  // the box let go, lying on the figure
    {330, true},   // two boxes tied with a rope
    {370, false},  // the rope cut, the tool off
    {445, false},  // the second box thrown into the bin
    {470, true},   // delete all
};

Stop replay(const std::string& script, int frames, bool picture, const std::string& tag) {
    const std::string dump = tempPath(tag + ".json"), png = tempPath(tag + ".png");
    Result r = runStickbox("--headless --scene SampleScene --seed 1 --size " + std::to_string(kWidth) + "x" +
                           std::to_string(kHeight) + " --frames " + std::to_string(frames) + " --script " + script +
                           " --dump-state " + dump + (picture ? " --screenshot " + png : ""));
    EXPECT_EQ(r.status, 0) << r.output;
    Stop stop{readJson(dump), std::nullopt};
    if (picture) stop.picture = sb::loadPNG(png);
    return stop;
}

// Each stop is replayed when a test first asks for it: ctest runs every test in a process
// of its own, and each needs only a few of them.
class SandboxSession : public ::testing::Test {
protected:
    static const Stop& stop(int frame) {
        static std::map<int, Stop> stops;
        if (auto it = stops.find(frame); it != stops.end()) return it->second;
        if (frame < 0) {  // the same room with everything deleted at once, to compare with
            const std::string clear = tempPath("clear_at_once.json");
            std::ofstream(clear) << R"([{"at": 2, "event": "click", "object": "DeleteAllButton"}])";
            return stops[frame] = replay(clear, 30, true, "empty_room");
        }
        bool picture = false;
        for (auto [f, p] : kStops) picture |= f == frame && p;
        return stops[frame] = replay(scriptPath("sandbox_session.json"), frame, picture, "session" + std::to_string(frame));
    }
    static constexpr int kEmptyRoom = -1;

    static const json& at(int frame) { return stop(frame).state; }

    static std::vector<json> named(const json& state, const std::string& name) {
        std::vector<json> out;
        for (const json& o : state["objects"])
            if (o["name"] == name) out.push_back(o);
        return out;
    }
    static std::optional<json> byId(const json& state, const json& id) {
        for (const json& o : state["objects"])
            if (o["id"] == id) return o;
        return std::nullopt;
    }
    static std::optional<json> withComponent(const json& state, const std::string& type) {
        for (const json& o : state["objects"])
            if (o["components"].contains(type)) return o;
        return std::nullopt;
    }
    static json controller(int frame) { return withComponent(at(frame), "display").value()["components"]["display"]; }
    // A part of a figure, by the figure's root name and the part's name.
    static json partOf(const json& state, const std::string& figure, const std::string& part) {
        const json root = named(state, figure).at(0);
        for (const json& o : state["objects"])
            if (o["name"] == part && o["parent"] == root["id"]) return o;
        return json();
    }
    static float x(const json& o) { return o["position"][0].get<float>(); }
    static float y(const json& o) { return o["position"][1].get<float>(); }
    // The boxes of a stop, by how far left they are.
    static std::vector<json> boxes(int frame) {
        std::vector<json> all = named(at(frame), "box(Clone)");
        std::sort(all.begin(), all.end(), [](const json& a, const json& b) { return x(a) < x(b); });
        return all;
    }
    static bool listed(const json& list, const json& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

    // The pixel (top-left origin) that shows a world point in a stop's screenshot.
    static sb::Rgba8 pixel(int frame, float wx, float wy) {
        const Stop& s = stop(frame);
        const json cam = withComponent(s.state, "Camera").value();
        const float size = cam["components"]["Camera"]["orthographicSize"].get<float>();
        const float ppu = kHeight / (2 * size);
        const int px = static_cast<int>(std::floor(kWidth / 2.0f + (wx - x(cam)) * ppu));
        const int py = static_cast<int>(std::floor(kHeight / 2.0f - (wy - y(cam)) * ppu));
        return s.picture->at(px, py);
    }

};

int brightness(sb::Rgba8 c) { return (c.r + c.g + c.b) / 3; }

bool near(sb::Rgba8 a, sb::Rgba8 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(SandboxSession, EveryStopRanCleanly) {
    for (auto [frame, picture] : kStops) {
        const Stop& s = stop(frame);
        ASSERT_FALSE(s.state.is_discarded()) << frame;
        EXPECT_EQ(s.state["frame"], frame);
        EXPECT_EQ(s.state["scene"], "SampleScene");
        EXPECT_EQ(s.state["faults"], json::array()) << frame;
        if (picture) {
            EXPECT_TRUE(s.picture) << frame;
        }
    }
    ASSERT_TRUE(stop(kEmptyRoom).picture);
}

TEST_F(SandboxSession, TheBarClosesAndOpensAndItsBoxCellMakesABox) {
    EXPECT_EQ(controller(10)["inventoryIsEnabled"], false);
    EXPECT_FALSE(named(at(10), "invL1").at(0)["activeInHierarchy"]);
    EXPECT_TRUE(named(at(10), "box(Clone)").empty());

    EXPECT_EQ(controller(40)["inventoryIsEnabled"], true);
    EXPECT_TRUE(named(at(40), "invL1").at(0)["activeInHierarchy"]);
    std::vector<json> made = boxes(40);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(x(made[0]), 0);  // the view's centre
    EXPECT_LT(y(made[0]), 1.5f);     // falling from the cells' height
    EXPECT_TRUE(listed(controller(40)["globalList"], made[0]["id"]));
}

TEST_F(SandboxSession, TheBoxIsDraggedOntoAFigure) {
    const json held = boxes(229).at(0);
    const json head = partOf(at(229), "Stick(Clone)", "Head");
    EXPECT_EQ(held["components"]["stickPress"]["press"], true);
    EXPECT_EQ(controller(229)["pressedInst"], held["id"]);
    EXPECT_NEAR(x(held), -8, 0.1f);  // on the pointer,
    EXPECT_NEAR(y(held), 0, 0.1f);
    EXPECT_NEAR(x(held), x(head), 0.5f);  // over the first figure's head
    EXPECT_GT(y(held), y(head) + 1.5f);

    // Let go, it falls onto the head and lies there, short of the floor (top at -5.2).
    const json dropped = byId(at(290), held["id"]).value();
    const json headNow = partOf(at(290), "Stick(Clone)", "Head");
    EXPECT_EQ(dropped["components"]["stickPress"]["press"], false);
    EXPECT_EQ(controller(290)["pressedInst"], nullptr);
    EXPECT_NEAR(x(dropped), x(headNow), 0.8f);
    EXPECT_GT(y(dropped), y(headNow));
    EXPECT_LT(y(dropped), y(headNow) + 1.2f);
}

TEST_F(SandboxSession, ARopeTiesTwoBoxesAndIsCut) {
    std::vector<json> tied = boxes(330);
    ASSERT_EQ(tied.size(), 3u);
    const json& a = tied[1];  // spawned at x -2 and 2.5; the first box lies left of them
    const json& b = tied[2];
    const json c = controller(330);
    EXPECT_EQ(c["ropeMode"], 1);
    EXPECT_EQ(c["ropeList"], json::array({a["id"]}));
    EXPECT_EQ(c["ropeList2"], json::array({b["id"]}));
    ASSERT_TRUE(a["components"].contains("DistanceJoint"));
    EXPECT_EQ(a["components"]["DistanceJoint"]["connectedBody"], b["id"]);
    EXPECT_EQ(a["components"]["LineRenderer"]["endObject"], b["id"]);

    // Drawn: a thin light line along the rope between the boxes, where the empty room is
    // dark; the boxes' crate wood at their faces.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const float wx = x(a) + (x(b) - x(a)) * t, wy = y(a) + (y(b) - y(a)) * t;
        int lightest = 0;
        for (float dy : {-0.04f, -0.02f, 0.0f, 0.02f, 0.04f}) lightest = std::max(lightest, brightness(pixel(330, wx, wy + dy)));
        EXPECT_GT(lightest, brightness(pixel(kEmptyRoom, wx, wy)) + 60) << "rope at " << t;
    }
    const sb::Rgba8 crate = pixel(330, x(a) + 0.2f, y(a) - 0.15f);
    EXPECT_TRUE(near(pixel(330, x(b) + 0.2f, y(b) - 0.15f), crate));
    EXPECT_FALSE(near(pixel(kEmptyRoom, x(a) + 0.2f, y(a) - 0.15f), crate, 30));

    const json cut = controller(370);
    EXPECT_EQ(cut["ropeMode"], 0);
    EXPECT_EQ(cut["ropeList"], json::array());
    EXPECT_EQ(cut["ropeList2"], json::array());
    const json after = byId(at(370), a["id"]).value();
    EXPECT_FALSE(after["components"].contains("DistanceJoint"));
    EXPECT_FALSE(after["components"].contains("LineRenderer"));
    EXPECT_TRUE(byId(at(370), b["id"]));
}

TEST_F(SandboxSession, TheBinTakesTheHeldBox) {
    std::vector<json> before = boxes(370);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_FALSE(byId(at(445), before[2]["id"])) << "the box dragged to the bin is gone";
    EXPECT_TRUE(byId(at(445), before[1]["id"]));
    EXPECT_EQ(controller(445)["pressedInst"], nullptr);
    EXPECT_EQ(named(at(445), "box(Clone)").size(), 2u);
}

TEST_F(SandboxSession, DeleteAllClearsTheRoom) {
    const json& state = at(470);
    for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)", "box(Clone)", "Head"})
        EXPECT_TRUE(named(state, name).empty()) << name;
    EXPECT_EQ(controller(470)["globalList"], json::array());
    EXPECT_EQ(controller(470)["pressedInst"], nullptr);

    // Where the figures stood and the boxes lay, the room looks as it does cleared at once;
    // at the start a figure was there.
    for (const char* figure : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) {
        const json body = partOf(at(330), figure, "Body");
        EXPECT_EQ(pixel(470, x(body), y(body)), pixel(kEmptyRoom, x(body), y(body))) << figure;
        EXPECT_NE(pixel(330, x(body), y(body)), pixel(kEmptyRoom, x(body), y(body))) << figure;
    }
    for (const json& box : boxes(445)) {
        const float bx = x(box) + 0.2f, by = y(box) - 0.15f;
        EXPECT_EQ(pixel(470, bx, by), pixel(kEmptyRoom, bx, by));
    }
}

}  // namespace
