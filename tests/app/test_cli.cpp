// The stickbox program run as a newcomer or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sdl/png_file.h"

namespace {

struct Result {
    int status;
    std::string output;
};

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "stickbox_" + name;
}

// Every run keeps its stored settings in a scratch folder, never in the player's own.
Result runStickbox(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(STICKBOX_BINARY) + " " + args;
    if (args.find("--data-dir") == std::string::npos) cmd += " --data-dir " + tempPath("data");
    cmd += " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

TEST(Cli, BadFlagsPrintTheUsageAndExitWithTwo) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--seed x", "--size", "--size 0x0", "--size 640",
                             "--size 640x", "--size x480", "--size 64ox480", "--size 20000x100", "--size 8x8",
                             "--size -640x480", "--platform", "--platform windows", "--platform Android",
                             "--screenshot", "--data-dir"}) {
        Result r = runStickbox(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("usage: stickbox"), std::string::npos) << args;
    }
    EXPECT_EQ(runStickbox("--headless --scene NoSuchScene").status, 2);
}

TEST(Cli, HeadlessRunDumpsTheState) {
    std::string path = tempPath("dump.json");
    Result r = runStickbox("--headless --frames 90 --seed 3 --dump-state " + path);
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = readJson(path);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["frame"], 90);
    EXPECT_NEAR(doc["time"].get<double>(), 1.5, 1e-4);
    EXPECT_EQ(doc["timeScale"], 1.0);
    EXPECT_NEAR(doc["fixedDeltaTime"].get<double>(), 0.02, 1e-7);
    EXPECT_TRUE(doc["faults"].is_array());
    ASSERT_TRUE(doc["objects"].is_array());
    bool sawBody = false;
    for (const auto& o : doc["objects"]) {
        for (const char* key : {"id", "name", "tag", "layer", "active", "activeInHierarchy", "parent",
                                "position", "rotation", "scale", "components"})
            EXPECT_TRUE(o.contains(key)) << key;
        if (o["components"].contains("RigidBody")) {
            sawBody = true;
            EXPECT_TRUE(o["components"]["RigidBody"].contains("gravityScale"));
            EXPECT_LT(o["position"][1].get<double>(), 1.0);  // fell onto the floor
        }
    }
    EXPECT_TRUE(sawBody);
}

// The same seed gives bit-identical transforms after 600 frames of physics.
TEST(Cli, RunsAreRepeatable) {
    auto transforms = [](int seed) {
        std::string path = tempPath("det" + std::to_string(seed) + ".json");
        EXPECT_EQ(runStickbox("--headless --frames 600 --seed " + std::to_string(seed) + " --dump-state " + path).status, 0);
        std::string all;
        auto doc = readJson(path);
        for (const auto& o : doc["objects"]) all += o["position"].dump() + o["rotation"].dump();
        return all;
    };
    std::string first = transforms(5);
    EXPECT_NE(first.find("["), std::string::npos);  // there were bodies to compare
    EXPECT_EQ(first, transforms(5));
}

// The built-in scene's colours: the back wall behind the view's centre, the wooden face
// of the floor along the bottom edge.
constexpr sb::Rgba8 kWall{46, 54, 67, 255}, kSubfloor{91, 62, 42, 255};

TEST(Cli, HeadlessScreenshotIsThePngOfTheLastFrame) {
    const std::string png = tempPath("headless.png");
    std::filesystem::remove(png);
    Result r = runStickbox("--headless --frames 120 --size 320x180 --screenshot " + png);
    ASSERT_EQ(r.status, 0) << r.output;
    auto img = sb::loadPNG(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 320);
    EXPECT_EQ(img->height, 180);
    for (auto [x, y] : {std::pair{160, 90}, {159, 89}, {161, 91}}) EXPECT_EQ(img->at(x, y), kWall) << x << "," << y;
    EXPECT_EQ(img->at(160, 179), kSubfloor);
    EXPECT_EQ(img->at(5, 179), kSubfloor);
}

// The window path on SDL's dummy video driver, which needs no display.
TEST(Cli, WindowedRunDrawsAndTakesTheScreenshotOffscreen) {
    const std::string png = tempPath("windowed.png");
    std::filesystem::remove(png);
    Result r = runStickbox("--windowed --frames 5 --size 400x300 --screenshot " + png,
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.status, 0) << r.output;
    auto img = sb::loadPNG(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 400);
    EXPECT_EQ(img->height, 300);
    EXPECT_EQ(img->at(200, 150), kWall);
}

TEST(Cli, PlatformAndDataDirReachTheWorldAndTheStore) {
    const std::filesystem::path dir = tempPath("custom_data");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "store.json") << R"({"bg": 3})";
    const std::string dump = tempPath("platform.json");
    Result r = runStickbox("--headless --frames 2 --platform android --data-dir " + dir.string() + " --dump-state " + dump);
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = readJson(dump);
    EXPECT_EQ(doc["platform"], "android");
    EXPECT_EQ(doc["dataDir"], dir.string());
    // The store was read from the folder and saved back there.
    auto stored = readJson((dir / "store.json").string());
    EXPECT_EQ(stored["bg"], 3);

    for (const char* platform : {"desktop", "iphone", "editor"}) {
        ASSERT_EQ(runStickbox(std::string("--headless --frames 1 --platform ") + platform + " --dump-state " + dump).status, 0);
        EXPECT_EQ(readJson(dump)["platform"], platform);
    }
    // Without the flag the desktop is the default.
    ASSERT_EQ(runStickbox("--headless --frames 1 --dump-state " + dump).status, 0);
    EXPECT_EQ(readJson(dump)["platform"], "desktop");
}

}  // namespace
