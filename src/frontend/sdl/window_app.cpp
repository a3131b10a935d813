/*
 * Opens the window and wraps each world update: beginFrame() measures time and feeds events to the
 * input, the draw hook renders, and endFrame() captures, presents and waits. These steps share
 * drewThisFrame_, which beginFrame() clears, the hook sets and endFrame() reads, so a frame that
 * drew nothing is neither captured nor presented. The renderer belongs to the window and the video
 * subsystem beneath both, so they are taken down in that order.
 */
#include "frontend/sdl/window_app.h"

#include <SDL.h>

#include <ctime>
#include <thread>

#include "host/log.h"
#include "frontend/render/frame_drawer.h"
#include "host/world.h"

namespace sb {

bool WindowApp::displayFound() {
    constexpr const char* kLine = "no display found; --headless runs without one";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("{} ({})", kLine, SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and the game would
    // play unseen until killed. Such a driver is used only when it was asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // SDL counts subsystem inits, so this undoes only the probe's own; open() starts video again
    // for itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // A variable that is set but empty counts as not asked for.
    if (unseen && (!asked || !*asked)) {
        log::error(kLine);
        return false;
    }
    return true;
}

std::unique_ptr<WindowApp> WindowApp::open(const WindowSettings& settings) {
    // Each failure path below balances this init, and once a WindowApp exists its destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("cannot open a window: {} (no display? --headless runs without one)", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        log::error("cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    auto renderer = Renderer::createForWindow(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WindowApp>(new WindowApp(window, std::move(renderer), settings));
}

WindowApp::WindowApp(SDL_Window* window, std::unique_ptr<Renderer> renderer, WindowSettings settings)
    : window_(window), renderer_(std::move(renderer)), settings_(std::move(settings)) {
    SDL_RendererInfo info{};
    // Read from the renderer itself, since createForWindow() may have fallen back to one without
    // vsync.
    if (SDL_GetRendererInfo(renderer_->sdl(), &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    minimised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    log::info("window: {}x{} pixels on {}, {} renderer, {}", renderer_->outputWidth(), renderer_->outputHeight(),
              driver ? driver : "?", info.name ? info.name : "?", vsync_ ? "vsync" : "no vsync (paced by sleeping)");
}

WindowApp::~WindowApp() {
    // The hook captures this object, so it must not stay behind in the world. The world therefore
    // has to outlive the window.
    if (world_) world_->hooks.draw = nullptr;
    renderer_.reset();  // before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Both arguments are held by address: the drawer must live as long as the hook can be called.
void WindowApp::attach(World& world, FrameDrawer& drawer) {
    world_ = &world;
    world.screen = {renderer_->outputWidth(), renderer_->outputHeight()};
    world.hooks.draw = [this, &drawer](World& w) {
        // Leaving before the fill saves the drawing work, and with drewThisFrame_ still false
        // endFrame() sleeps in place of presenting.
        if (minimised_) return;
        drawer.fill(w, list_);
        renderer_->draw(list_);
        drewThisFrame_ = true;
    };
}

PixelMapping WindowApp::mapping() const {
    PixelMapping m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    m.drawableWidth = renderer_->outputWidth();
    m.drawableHeight = renderer_->outputHeight();
    return m;
}

void WindowApp::handleWindowEvent(const SDL_Event& e, World& world) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: events_.focusLost(world.input); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
    }
}

float WindowApp::beginFrame(World& world) {
    const Clock::time_point now = Clock::now();
    // A default lastBegin_ means no frame has begun yet, so there is no interval to measure.
    float dt = lastBegin_ == Clock::time_point{} ? 1.0f / 60.0f : std::chrono::duration<float>(now - lastBegin_).count();
    lastBegin_ = frameStart_ = now;
    // Kept for endFrame(), which is not given the world.
    targetFrameRate_ = world.time.targetFrameRate;

    // Comes before polling, so that the events below count toward the new frame.
    world.input.beginFrame();
    // Taken once, so pointer positions and world.screen agree on one size; a resize noticed while
    // polling counts from the next frame.
    const PixelMapping m = mapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        else if (e.type == SDL_WINDOWEVENT) handleWindowEvent(e, world);
        else {
            events_.apply(e, m, world.input);
            // Only noted here, because this frame is not drawn yet. The wish survives frames
            // without drawing, so F12 is honoured at the next one drawn.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) screenshotWanted_ = true;
        }
    }
    world.screen = {m.drawableWidth, m.drawableHeight};
    drewThisFrame_ = false;
    return dt;
}

void WindowApp::endFrame() {
    if (drewThisFrame_) {
        // Read back before presenting: afterwards the back buffer's contents are undefined.
        if (screenshotWanted_) {
            // Cleared before saving, so a failed save is not repeated on every frame.
            screenshotWanted_ = false;
            if (auto path = saveScreenshot()) log::info("screenshot saved to {}", path->string());
        }
        renderer_->present();
    }
    // With vsync, presenting waits for the display. Without it, or when "vsync" returns
    // at once (software renderers, displays far above the target) or nothing was
    // presented (minimised), sleep out the rest of the frame so the game does not spin.
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto elapsed = Clock::now() - frameStart_;
    // Half the budget tells whether vsync really waited. At 60 fps the budget is about 16.7 ms: a
    // presented frame that took 10 ms returns here, while one finished in 2 ms sleeps until 16.7
    // ms after its start.
    if (vsync_ && drewThisFrame_ && elapsed >= budget / 2) return;
    if (elapsed < budget) std::this_thread::sleep_until(frameStart_ + budget);
}

std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::filesystem::path path = dir / (std::string("stickbox-") + stamp + ".png");
    std::error_code ec;
    // With an error code, exists() returns false on failure and does not throw, so the loop ends
    // there too.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = dir / (std::string("stickbox-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

std::optional<std::filesystem::path> WindowApp::saveScreenshot() const {
    std::error_code ec;
    // The error is not examined: if the folder cannot be used, savePNG() fails and logs it.
    std::filesystem::create_directories(settings_.screenshotDir, ec);
    const std::filesystem::path path = screenshotPath(settings_.screenshotDir, std::time(nullptr));
    if (!renderer_->savePNG(path.string())) return std::nullopt;
    return path;
}

}  // namespace sb
