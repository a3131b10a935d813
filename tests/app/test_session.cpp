// The performance readout: F3 shows and hides it over the sandbox, and the state dump
// carries the same figures under "performance".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/session.h"
#include "frontend/render/draw_list.h"
#include "host/physics/physics.h"

namespace sb::test {
namespace {

class PerformanceReadout : public ::testing::Test {
protected:
    PerformanceReadout() {
        options.headless = true;
        options.scene = kSandboxScene;
        options.dataDir = (std::filesystem::temp_directory_path() / "stickbox_perf_test").string();
        std::filesystem::create_directories(options.dataDir);
        std::vector<std::string> errors;
        session = Session::open(options, errors);
    }
    void frame(const char* key = nullptr) {
        session->world.input.beginFrame();
        if (key) session->world.input.pressKey(key);
        session->frame(1.0f / 60);
    }
    // The texts the frame's screen layers draw.
    std::vector<std::string> shownTexts() {
        DrawList list;
        session->drawer.fill(session->world, list);
        std::vector<std::string> out;
        for (const ScreenText& t : list.texts()) out.push_back(t.text);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& s) {
        return std::find(texts.begin(), texts.end(), s) != texts.end();
    }

    Options options;
    std::unique_ptr<Session> session;
};

TEST_F(PerformanceReadout, F3ShowsAndHidesTheSplitOfTheFrame) {
    ASSERT_TRUE(session);
    frame();
    EXPECT_FALSE(has(shownTexts(), "game layer"));
    frame("f3");
    const auto shown = shownTexts();
    for (const char* label : {"frames a second", "physics", "game layer", "drawing", "bodies", "contacts"})
        EXPECT_TRUE(has(shown, label)) << label;
    EXPECT_TRUE(has(shown, std::to_string(session->world.physics().bodyCount())));
    frame("f3");
    EXPECT_FALSE(has(shownTexts(), "game layer"));
}

// The counts and the frame rate of a headless run; the milliseconds, which differ from run
// to run, stay out of the dump.
TEST_F(PerformanceReadout, TheDumpCarriesTheLastSecondsFigures) {
    ASSERT_TRUE(session);
    for (int i = 0; i < 90; ++i) frame();
    options.dumpState = (std::filesystem::path(options.dataDir) / "dump.json").string();
    ASSERT_EQ(session->finish(options), 0);
    std::ifstream in(options.dumpState);
    const nlohmann::json perf = nlohmann::json::parse(in)["performance"];
    EXPECT_EQ(perf["frames"], 60);  // the last second of 90 frames at 60 a second
    EXPECT_NEAR(perf["fps"].get<double>(), 60, 1e-3);
    EXPECT_EQ(perf["bodies"], session->world.physics().bodyCount());
    EXPECT_GT(perf["bodies"].get<int>(), 10);
    EXPECT_GE(perf["contacts"].get<int>(), 1);  // the figures stand on the floor
    EXPECT_EQ(perf.size(), 4u);
}

}  // namespace
}  // namespace sb::test
