#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        fs::create_directories(dir_);
        previous_ = spdlog::default_logger();
        freshLog();
    }
    void TearDown() override {
        spdlog::set_default_logger(previous_);
        fs::remove_all(dir_);
    }
    void freshLog() {
        sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(32);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink_));
    }
    std::vector<std::string> logLines() { return sink_->last_formatted(); }
    fs::path file() const { return dir_ / Store::kFileName; }
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static nlohmann::json readJson(const fs::path& path) { return nlohmann::json::parse(read(path), nullptr, false); }
    static unsigned modeOf(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    fs::path dir_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(StoreTest, AChangeIsOnDiskAsSoonAsItIsMade) {
    const fs::path where = dir_ / "nested" / "deeper";  // the directory does not exist yet
    Store s(where);
    EXPECT_EQ(s.getInt("bg", 1), 1);
    EXPECT_FALSE(fs::exists(s.file()));  // reading alone writes nothing
    s.setInt("bg", 3);
    s.setInt("mode", 0);
    s.setInt("bg", 2);
    // No save call: each change went to the disk itself.
    EXPECT_EQ(readJson(s.file()), (nlohmann::json{{"bg", 2}, {"mode", 0}}));
    Store again(where);
    EXPECT_EQ(again.getInt("bg", 1), 2);
    EXPECT_EQ(again.getInt("mode", 7), 0);
    EXPECT_EQ(again.getInt("missing", -4), -4);
    // Only the file itself: the temporaries went away with the renames.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(where)) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(logLines().empty());
}

// Whatever cannot be read stays on disk, byte for byte, under a new name the log names;
// the game starts from defaults and its next change makes a fresh file.
TEST_F(StoreTest, AnUnreadableFileIsKeptAsideBeforeAnythingIsWritten) {
    const std::string tooLarge = "{\"bg\": 2, \"pad\": \"" + std::string(Store::kMaxBytes, 'x') + "\"}";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", R"({"bg": 3, "mode": 1)"},
        {"stray byte", "{\"bg\": 3, \"mode\": 1}\x01"},
        {"not an object", "[1, 2]"},
        {"empty", ""},
        {"over the size cap", tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write(file(), c.text);
        freshLog();
        Store s(dir_);
        EXPECT_EQ(s.getInt("bg", 1), 1);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("store.json"), std::string::npos);
        EXPECT_EQ(read(file()), c.text);  // untouched until something is saved
        s.setInt("bg", 2);
        const fs::path aside = dir_ / "store.json.unreadable-1";
        EXPECT_EQ(s.keptAside(), aside);
        EXPECT_EQ(read(aside), c.text);
        EXPECT_NE(logLines().back().find(aside.string()), std::string::npos) << logLines().back();
        EXPECT_EQ(Store(dir_).getInt("bg", 1), 2);
    }
}

TEST_F(StoreTest, ASecondUnreadableFileDoesNotReplaceTheFirstKeptAside) {
    write(dir_ / "store.json.unreadable-1", "older");
    write(file(), "{oops");
    Store s(dir_);
    s.setInt("mode", 1);
    EXPECT_EQ(read(dir_ / "store.json.unreadable-1"), "older");
    EXPECT_EQ(read(dir_ / "store.json.unreadable-2"), "{oops");
}

// A FIFO would block a plain open forever, and a directory cannot be read: both are
// refused at once and moved aside at the first save.
TEST_F(StoreTest, OnlyARegularFileIsRead) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    {
        Store s(dir_);
        EXPECT_EQ(s.getInt("bg", 1), 1);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("not a regular file"), std::string::npos) << logLines()[0];
        s.setInt("bg", 3);
        EXPECT_TRUE(fs::is_fifo(dir_ / "store.json.unreadable-1"));
        EXPECT_TRUE(fs::is_regular_file(file()));
    }
    fs::remove(file());
    fs::create_directory(file());
    Store d(dir_);
    d.setInt("bg", 2);
    EXPECT_TRUE(fs::is_directory(dir_ / "store.json.unreadable-2"));
    EXPECT_EQ(Store(dir_).getInt("bg", 1), 2);
}

TEST_F(StoreTest, UnknownAndMistypedKeysAreWrittenBackAsTheyWere) {
    const nlohmann::json before = nlohmann::json::parse(
        R"({"bg": "2", "mode": 2.0, "big": 99999999999, "other": {"list": [1, "two"]}, "neg": -3})");
    write(file(), before.dump());
    Store s(dir_);
    EXPECT_EQ(s.getInt("bg", 1), 1);    // a string is not a number
    EXPECT_EQ(s.getInt("mode", 0), 0);  // nor is a fraction
    EXPECT_EQ(s.getInt("big", 5), 5);   // beyond an int
    EXPECT_EQ(s.getInt("neg", 0), -3);
    EXPECT_EQ(logLines().size(), 4u);   // one line for each value that is not read
    s.setInt("new", 4);
    nlohmann::json after = before;
    after["new"] = 4;
    EXPECT_EQ(readJson(file()), after);
    s.setInt("bg", 3);  // the game's own write replaces the mistyped value
    EXPECT_EQ(readJson(file())["bg"], 3);
    EXPECT_TRUE(s.keptAside().empty());
}

TEST_F(StoreTest, ASymlinkStaysALinkAndTheFileKeepsItsMode) {
    fs::create_directories(dir_ / "elsewhere");
    const fs::path real = dir_ / "elsewhere" / "kept.json";
    write(real, R"({"bg": 1})");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("elsewhere/kept.json", file());
    {
        Store s(dir_);
        s.setInt("bg", 3);
    }
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readJson(real)["bg"], 3);
    EXPECT_EQ(modeOf(real), 0640u);
    EXPECT_EQ(Store(dir_).getInt("bg", 1), 3);

    // A link to a file still to be made: the file is made where the link points.
    fs::remove(file());
    fs::create_symlink(dir_ / "elsewhere" / "later.json", file());
    Store fresh(dir_);
    EXPECT_TRUE(logLines().empty());
    fresh.setInt("mode", 1);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readJson(dir_ / "elsewhere" / "later.json")["mode"], 1);
}

TEST_F(StoreTest, ANewFileTakesTheUsersUmaskNotAPrivateMode) {
    const mode_t old = ::umask(022);
    Store(dir_).setInt("bg", 2);
    ::umask(old);
    EXPECT_EQ(modeOf(file()), 0644u);
}

TEST_F(StoreTest, AFailedSaveIsReportedAndTriedAgain) {
    write(dir_ / "blocker", "");
    Store s(dir_ / "blocker" / "sub");  // a file where a directory should be
    s.setInt("bg", 2);
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("cannot save"), std::string::npos) << logLines().back();
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getInt("bg", 1), 2);  // the game goes on with the value it set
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
