// The window front end on SDL's dummy video driver (no display needed): the draw hook,
// the screen size, F12 screenshots, closing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "host/camera.h"
#include "host/host_types.h"
#include "frontend/frontend_types.h"
#include "host/reflect.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/sdl/png_file.h"
#include "frontend/sdl/window_app.h"
#include "host/world.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Gives each test a world with a main camera, a drawer and a window attached to both. Tests queue
// SDL events with push, then runFrame carries them through one whole frame.
class WindowAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint has to be set before the window is opened, because SDL picks its video driver
        // when video starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        registerHostTypes(types());
        registerFrontendTypes(types());
        // The folder is named after the running test and emptied first, so shots from another test
        // or an earlier run cannot upset the file count.
        dir = fs::path(::testing::TempDir()) /
              (std::string("stickbox_window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        window = WindowApp::open({.width = 320, .height = 200, .screenshotDir = dir});
        // A skip here returns from SetUp and the test body does not run, but TearDown still does;
        // resetting the empty pointer is harmless.
        if (!window) GTEST_SKIP() << "SDL's dummy video driver is not available";
        Object* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
        window->attach(world, drawer);
    }
    void TearDown() override { window.reset(); }

    void push(Uint32 type, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN) e.key.keysym.sym = sym;
        // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void runFrame() {
        // beginFrame runs first, as the argument, so queued events are in the input before the
        // world steps.
        world.frame(window->beginFrame(world));
        window->endFrame();
    }

    World world;
    FrameDrawer drawer;
    fs::path dir;
    std::unique_ptr<WindowApp> window;
};

TEST_F(WindowAppTest, FramesDrawThroughTheHookAndTheScreenIsTheDrawable) {
    int layerCalls = 0;
    // The layer is added after attach and must still be called, once per frame.
    drawer.addScreenLayer([&](World&, DrawList&) { ++layerCalls; });
    runFrame();
    runFrame();
    EXPECT_EQ(layerCalls, 2);
    EXPECT_EQ(world.screen.width, window->renderer().outputWidth());
    EXPECT_EQ(world.screen.height, window->renderer().outputHeight());
    EXPECT_FALSE(window->quitRequested());
}

TEST_F(WindowAppTest, F12SavesTheFrameAsAPngInTheScreenshotFolder) {
    push(SDL_KEYDOWN, SDLK_F12);
    runFrame();
    EXPECT_TRUE(world.input.keyDown("f12"));  // the game sees the key as well
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(dir)) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(shots[0].filename().string().rfind("stickbox-", 0), 0u);
    auto img = loadPNG(shots[0].string());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, world.screen.width);
    EXPECT_EQ(img->at(img->width / 2, img->height / 2), (Rgba8{0, 255, 0, 255}));  // the camera's background
}

// Closing only raises a flag; the caller decides when to stop.
TEST_F(WindowAppTest, ClosingTheWindowAsksToQuit) {
    push(SDL_QUIT);
    window->beginFrame(world);
    EXPECT_TRUE(window->quitRequested());
}

TEST(ScreenshotPath, IsNamedByTheTimeAndNeverOverwrites) {
    const fs::path dir = fs::path(::testing::TempDir()) / "stickbox_shot_names";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 22;
    t.tm_hour = 23;
    t.tm_min = 58;
    t.tm_sec = 9;
    // -1 lets mktime work out daylight saving itself, so the local time in the name stays
    // 23:58:09.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    const fs::path first = screenshotPath(dir, when);
    EXPECT_EQ(first.filename(), "stickbox-2026-12-22_23-58-09.png");
    // The temporary stream closes at the end of the statement, leaving a file that makes the same
    // second yield the "-2" name.
    std::ofstream(first).put('x');
    EXPECT_EQ(screenshotPath(dir, when).filename(), "stickbox-2026-12-22_23-58-09-2.png");
}

}  // namespace
}  // namespace sb
