#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/store.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, and the log lines written while it runs.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
        previous_ = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink_));
    }
    void TearDown() override {
        spdlog::set_default_logger(previous_);
        fs::remove_all(dir_);
    }
    std::vector<std::string> logLines() { return sink_->last_formatted(); }
    void write(const std::string& text) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / Store::kFileName) << text;
    }

    fs::path dir_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(StoreTest, WritesReadsAndDefaults) {
    {
        Store s(dir_ / "nested" / "deeper");  // the directory does not exist yet
        EXPECT_EQ(s.getInt("bg", 1), 1);
        s.setInt("bg", 3);
        s.setInt("mode", 0);
        s.setInt("bg", 2);
        EXPECT_EQ(s.getInt("bg", 1), 2);
        ASSERT_TRUE(s.save());
    }
    Store again(dir_ / "nested" / "deeper");
    EXPECT_EQ(again.getInt("bg", 1), 2);
    EXPECT_EQ(again.getInt("mode", 7), 0);
    EXPECT_EQ(again.getInt("missing", -4), -4);
    // Only the file itself: the temporary went away with the rename.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "nested" / "deeper")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(StoreTest, CorruptFilesReadAsAbsentAndAreReplaced) {
    for (const char* text : {"{\"bg\": 3", "[1, 2]", "\x01\x02garbage", ""}) {
        write(text);
        sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink_));
        Store s(dir_);
        EXPECT_EQ(s.getInt("bg", 1), 1) << text;
        auto lines = logLines();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("store.json"), std::string::npos);
        s.setInt("bg", 2);
        ASSERT_TRUE(s.save());
        EXPECT_EQ(Store(dir_).getInt("bg", 1), 2) << text;
    }
}

TEST_F(StoreTest, KeepsGoodKeysBesideBadOnes) {
    write(R"({"bg": 3, "mode": "one", "big": 99999999999, "f": 1.5})");
    Store s(dir_);
    EXPECT_EQ(s.getInt("bg", 1), 3);
    EXPECT_EQ(s.getInt("mode", 0), 0);
    EXPECT_EQ(s.getInt("big", 5), 5);
    EXPECT_EQ(s.getInt("f", 5), 5);
    EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(StoreTest, UnwritableDirectoryFailsSoftly) {
    write("");
    Store s(dir_ / Store::kFileName / "sub");  // a file where a directory should be
    s.setInt("bg", 2);
    EXPECT_FALSE(s.save());
    EXPECT_FALSE(logLines().empty());
}

TEST_F(StoreTest, ConfigDirFollowsTheOverrideThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    EXPECT_EQ(configDir(dir_ / "data"), dir_ / "data");
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
    setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
    EXPECT_EQ(configDir(), dir_ / "xdg" / "stickbox");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "stickbox"));
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", (dir_ / "home").c_str(), 1);
    EXPECT_EQ(configDir(), dir_ / "home" / ".config" / "stickbox");

    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace sb
