// The stickbox program run as a newcomer or a script runs it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_fixture.h"
#include "frontend/sdl/png_file.h"

namespace {

using namespace sb::test;

TEST(Cli, BadFlagsPrintTheUsageAndExitWithTwo) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--seed x", "--size", "--size 0x0", "--size 640",
                             "--size 640x", "--size x480", "--size 64ox480", "--size 20000x100", "--size 8x8",
                             "--size -640x480", "--platform", "--platform windows", "--platform Android",
                             "--screenshot", "--data-dir", "--script"}) {
        Result r = runStickbox(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("usage: stickbox"), std::string::npos) << args;
    }
    EXPECT_EQ(runStickbox("--headless --scene NoSuchScene").status, 2);
}

TEST(Cli, VersionIsListedAndPrinted) {
    Result help = runStickbox("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
    Result v = runStickbox("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_TRUE(v.output.starts_with("stickbox ")) << v.output;
    EXPECT_EQ(v.output.find('\n'), v.output.size() - 1) << "one line: " << v.output;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(v.output[9]))) << v.output;
}

// A window wanted where there is no display: one line that says so and how to run
// without one, status 1, rather than a game running unseen. A driver chosen by name is
// still used.
TEST(Cli, NoDisplayEndsAtOnceUnlessADriverWasChosen) {
    Result r = runStickbox("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display found; --headless runs without one"), std::string::npos) << r.output;
    Result chosen = runStickbox("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    EXPECT_EQ(chosen.status, 0) << chosen.output;
}

TEST(Cli, HeadlessRunDumpsTheState) {
    std::string path = tempPath("dump.json");
    Result r = runStickbox("--headless --scene Builtin --frames 90 --seed 3 --dump-state " + path);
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
        EXPECT_EQ(runStickbox("--headless --scene Builtin --frames 600 --seed " + std::to_string(seed) + " --dump-state " + path).status, 0);
        std::string all;
        auto doc = readJson(path);
        for (const auto& o : doc["objects"]) all += o["position"].dump() + o["rotation"].dump();
        return all;
    };
    std::string first = transforms(5);
    EXPECT_NE(first.find("["), std::string::npos);  // there were bodies to compare
    EXPECT_EQ(first, transforms(5));
}

// Every object's position and rotation, in dump order, as text: equal text, equal bits.
std::string transformsOf(const nlohmann::json& dump) {
    std::string all;
    for (const auto& o : dump["objects"]) all += o["name"].dump() + o["position"].dump() + o["rotation"].dump();
    return all;
}

// The same seed and script give bit-identical transforms after 600 frames of physics: in
// the plain room, and in the sandbox with a figure, a bottle's random shards, a drag, a
// rope, touches and both time-scale controls.
TEST(Cli, ScriptedRunsAreRepeatable) {
    struct Case {
        const char* scene;
        const char* script;
        const char* made;  // a name the script's spawns and cells give
        int count;         // how many objects of that name there are after 600 frames
    };
    for (const Case& c : {Case{"Builtin", "repeatable.json", "box(Clone)", 3 + 3},
                          Case{"SampleScene", "repeatable_sandbox.json", "ball(Clone)", 2}}) {
        auto run = [&](const std::string& tag) {
            std::string path = tempPath(std::string("scripted_") + c.scene + tag + ".json");
            Result r = runStickbox(std::string("--headless --scene ") + c.scene + " --frames 600 --seed 9 --script " +
                                   scriptPath(c.script) + " --dump-state " + path);
            EXPECT_EQ(r.status, 0) << r.output;
            return readJson(path);
        };
        nlohmann::json first = run("a");
        ASSERT_FALSE(first.is_discarded()) << c.scene;
        EXPECT_EQ(first["frame"], 600);
        int made = 0;
        for (const auto& o : first["objects"]) made += o["name"] == c.made;
        EXPECT_EQ(made, c.count) << c.scene;
        EXPECT_EQ(transformsOf(first), transformsOf(run("b"))) << c.scene;
    }
}

// A tiny content folder with a start menu and the sandbox, each only a camera.
std::string menuAndSandboxContent() {
    const std::filesystem::path dir = tempPath("menu_content");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/index.json") << R"({"scenes": ["menu.json", "sandbox.json"]})";
    const char* camera = R"([{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])";
    std::ofstream(dir / "scenes/menu.json") << R"({"name": "Menu", "objects": )" << camera << "}";
    std::ofstream(dir / "scenes/sandbox.json") << R"({"name": "SampleScene", "objects": )" << camera << "}";
    return dir.string();
}

std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path = tempPath(name);
    std::ofstream(path) << text;
    return path;
}

// Escape in the sandbox goes back to the menu at the end of that frame; on the menu it
// ends the run cleanly before the frame, outputs written.
TEST(Cli, EscapeLeavesTheSandboxForTheMenuAndTheMenuForGood) {
    const std::string content = menuAndSandboxContent(), dump = tempPath("escape.json");
    const std::string script = writeScript("escape_script.json", R"([
        {"at": 3, "event": "key", "key": "escape"},
        {"at": 6, "event": "key", "key": "escape"}])");
    std::filesystem::remove(dump);
    Result r = runStickbox("--headless --content " + content + " --scene SampleScene --script " + script +
                           " --dump-state " + dump);
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = readJson(dump);
    EXPECT_EQ(doc["scene"], "Menu");
    EXPECT_EQ(doc["frame"], 5);

    // Escape outside the sandbox, the first thing in the run.
    ASSERT_EQ(runStickbox("--headless --content " + content + " --script " + script + " --dump-state " + dump).status, 0);
    EXPECT_EQ(readJson(dump)["frame"], 2);
}

// A bad script stops the start with one line naming the file, the event and what was
// expected; an event the scene cannot take stops the run, and nothing is written.
TEST(Cli, BadScriptsExitWithTwo) {
    const std::string dump = tempPath("bad_script.json");
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"at": 1, "event": "key", "key": "a"}, {"at": "soon", "event": "key", "key": "b"}])",
         ": events[1].at: expected a frame number (1 or more)"},
        {R"([{"at": 1, "event": "spawn", "template": "piano", "world": [0, 1]}])",
         ": events[0].template: no template \"piano\""},
        {R"([{"at": 1, "event": "call", "component": "Camera", "operation": "shake"}])",
         ": events[0].operation: \"Camera\" has no operation \"shake\""},
        {R"([{"at": 4, "event": "click", "object": "PlayButton"}])",
         ": events[0].object: no UI element \"PlayButton\" is shown (at frame 4)"},
        {"[{\"at\": 1,", ": line 1"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string script = writeScript("bad_script_case.json", text);
        std::filesystem::remove(dump);
        Result r = runStickbox("--headless --scene Builtin --frames 10 --script " + script + " --dump-state " + dump);
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_NE(r.output.find("stickbox: " + script + expected), std::string::npos) << text << "\n" << r.output;
        EXPECT_FALSE(std::filesystem::exists(dump)) << text;
    }
    Result missing = runStickbox("--headless --script " + tempPath("no_such_script.json"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("no_such_script.json: cannot read the file"), std::string::npos) << missing.output;
}

// The built-in scene's colours: the back wall behind the view's centre, the wooden face
// of the floor along the bottom edge.
constexpr sb::Rgba8 kWall{46, 54, 67, 255}, kSubfloor{91, 62, 42, 255};

TEST(Cli, HeadlessScreenshotIsThePngOfTheLastFrame) {
    const std::string png = tempPath("headless.png");
    std::filesystem::remove(png);
    Result r = runStickbox("--headless --scene Builtin --frames 120 --size 320x180 --screenshot " + png);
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
    Result r = runStickbox("--windowed --scene Builtin --frames 5 --size 400x300 --screenshot " + png,
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.status, 0) << r.output;
    auto img = sb::loadPNG(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 400);
    EXPECT_EQ(img->height, 300);
    EXPECT_EQ(img->at(200, 150), kWall);
}

// Scripts play in a window too, and Escape outside the sandbox closes it.
TEST(Cli, ScriptsPlayInAWindowAndEscapeClosesIt) {
    const std::string dump = tempPath("windowed_script.json");
    const std::string script = writeScript("windowed_script_events.json", R"([
        {"at": 2, "event": "spawn", "template": "ball", "world": [0, 4]},
        {"at": 4, "event": "key", "key": "escape"}])");
    Result r = runStickbox("--windowed --scene Builtin --frames 30 --size 400x300 --script " + script +
                               " --dump-state " + dump,
                           "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = readJson(dump);
    EXPECT_EQ(doc["frame"], 3);
    int balls = 0;
    for (const auto& o : doc["objects"]) balls += o["name"] == "ball(Clone)";
    EXPECT_EQ(balls, 3 + 1);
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
