// The store on disk under a real program: a change is saved when it is made, so a player
// who kills the game (or whose phone kills it) keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_fixture.h"

namespace {

using namespace sb::test;

TEST(StoreOnDisk, AChangeSurvivesAKilledProcess) {
    const std::filesystem::path dir = tempPath("killed_data");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string script = tempPath("killed_script.json");
    std::ofstream(script) << R"([{"at": 5, "event": "click", "object": "BackgroundButton"}])";

    // Far more frames than the test waits for: the program is still running when killed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(STICKBOX_BINARY, STICKBOX_BINARY, "--headless", "--scene", "SampleScene", "--frames", "100000000",
                "--script", script.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto file = dir / "store.json";
    nlohmann::json stored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        stored = readJson(file.string());
        if (stored.is_object() && stored.contains("bg")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = 0;
    const bool stillRunning = waitpid(child, &status, WNOHANG) == 0;
    ::kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(stillRunning) << "the program ended before it was killed";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readJson(file.string()), (nlohmann::json{{"bg", 2}}));  // one press from the default 1
}

}  // namespace
