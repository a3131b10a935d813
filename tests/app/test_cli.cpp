// The stickbox program run as a newcomer or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Result {
    int status;
    std::string output;
};

Result runStickbox(const std::string& args) {
    std::string cmd = std::string(STICKBOX_BINARY) + " " + args + " 2>&1";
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

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "stickbox_" + name;
}

TEST(Cli, BadFlagsPrintTheUsageAndExitWithTwo) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--seed x"}) {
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

// The same seed gives bit-identical transforms; another seed does not.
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
    EXPECT_EQ(first, transforms(5));
    EXPECT_NE(first, transforms(6));
}

}  // namespace
