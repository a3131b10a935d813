// The UI is laid out again only when the world says something it was laid out from has
// changed (UiLayout, World::uiRevision). Played through scripted sessions that open and
// close the item bar, spawn from its cells, use the rope tool, fly and drive with the
// on-screen controls, delete everything and show an advert, a kept layout must match a
// fresh one after every frame: a change that goes unsaid would leave it behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "cli_fixture.h"
#include "frontend/ui/ui_layout.h"

namespace sb::test {
namespace {

TEST(UiLayoutSession, TheKeptLayoutMatchesAFreshOneAfterEveryFrame) {
    for (const auto& [script, frames] : {std::pair{"sandbox_session.json", 480}, {"fliers_session.json", 1020},
                                         {"advert_after_50s.json", 3030}}) {
        Options options;
        options.headless = true;
        options.scene = kSandboxScene;
        options.script = scriptPath(script);
        options.dataDir = (std::filesystem::temp_directory_path() / "stickbox_ui_layout_test").string();
        std::filesystem::remove_all(options.dataDir);
        std::filesystem::create_directories(options.dataDir);
        std::vector<std::string> errors;
        std::unique_ptr<Session> session = Session::open(options, errors);
        ASSERT_TRUE(session) << script << ": " << (errors.empty() ? "" : errors.front());
        World& world = session->world;

        UiLayout kept;
        std::vector<UiNode> fresh;
        int unchanged = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            const std::uint64_t before = world.uiRevision();
            world.input.beginFrame();
            ASSERT_EQ(session->frame(1.0f / 60), FrameEnd::Continue) << script << ": " << session->error();
            unchanged += world.uiRevision() == before;
            collectUi(world, fresh);
            ASSERT_FALSE(fresh.empty()) << script;
            ASSERT_TRUE(kept.nodes(world) == fresh) << script << ", frame " << frame;
        }
        // Most frames change nothing the UI shows, so it is seldom laid out again.
        EXPECT_GT(unchanged, frames * 3 / 4) << script;
    }
}

}  // namespace
}  // namespace sb::test
