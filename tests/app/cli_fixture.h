#pragma once
// Running the stickbox program from a test: its exit status and everything it printed,
// scratch files, the state dump it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace sb::test {

struct Result {
    int status;
    std::string output;
};

// Each test process keeps its files in a folder of its own, gone when it ends: ctest runs
// the tests side by side, and other builds on the same machine run the same tests.
inline const std::filesystem::path& scratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() : path(std::filesystem::path(::testing::TempDir()) / ("stickbox_" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Dir dir;
    return dir.path;
}

inline std::string tempPath(const std::string& name) { return (scratchDir() / name).string(); }

// Every run keeps its stored settings in a scratch folder, never in the player's own.
inline Result runStickbox(const std::string& args, const std::string& env = "") {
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

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

// The scripts kept beside the tests.
inline std::string scriptPath(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "scripts" / name).string();
}

// The state a scripted sandbox run (seed 1, tests/app/scripts/<script>) dumps after
// `frame` frames. Each stop is played once per test program and kept, so the cases of a
// session read their stops without playing them again.
inline const nlohmann::json& sessionStateAt(const std::string& script, int frame) {
    static std::map<std::pair<std::string, int>, nlohmann::json> stops;
    const auto key = std::make_pair(script, frame);
    if (auto it = stops.find(key); it != stops.end()) return it->second;
    const std::string dump = tempPath(std::filesystem::path(script).stem().string() + std::to_string(frame) + ".json");
    Result r = runStickbox("--headless --scene SampleScene --seed 1 --frames " + std::to_string(frame) + " --script " +
                           scriptPath(script) + " --dump-state " + dump);
    EXPECT_EQ(r.status, 0) << r.output;
    return stops[key] = readJson(dump);
}

// A top-level object of a dumped state by name, or null.
inline const nlohmann::json* rootObject(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& o : state["objects"])
        if (o["name"] == name && o["parent"].is_null()) return &o;
    return nullptr;
}

// A top-level object that must be there: a failure naming it and the frame when it is not,
// and an empty object to read on.
inline const nlohmann::json& expectRoot(const nlohmann::json& state, const std::string& name) {
    static const nlohmann::json none;
    const nlohmann::json* o = rootObject(state, name);
    EXPECT_NE(o, nullptr) << name << " at frame " << state["frame"];
    return o ? *o : none;
}

// The dumped `stick` of the figure whose root is `name`, or null when there is none.
inline nlohmann::json figureState(const nlohmann::json& state, const std::string& name) {
    const nlohmann::json* o = rootObject(state, name);
    return o ? (*o)["components"]["stick"] : nlohmann::json();
}

}  // namespace sb::test
