#pragma once
// The desktop window: a resizable, HiDPI-aware SDL window with a renderer, its events
// turned into the world's input, and frame pacing. The program's loop drives it:
//
//     float dt = window.beginFrame(world);   // input.beginFrame, events, world.screen
//     if (window.quitRequested()) break;
//     world.frame(dt);                       // draws through world.hooks.draw
//     window.endFrame();                     // F12 screenshot, present, pacing
//
// attach() installs the draw hook: the frame drawer fills the draw list (world, then
// its screen layers) and the renderer draws it, except while the window is minimised.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontend/render/draw_list.h"
#include "frontend/sdl/input_events.h"
#include "frontend/sdl/renderer.h"

struct SDL_Window;

namespace sb {

class World;
class FrameDrawer;

struct WindowSettings {
    int width = 1280, height = 720;  // window size in screen points (not used when fullscreen)
    bool fullscreen = false;         // desktop-sized, borderless
    std::string title = "Stickbox";
    std::filesystem::path screenshotDir;  // F12 saves a PNG here
};

class WindowApp {
public:
    // Whether a window can be shown at all; false with one log line when there is no
    // display. Asked before anything else is set up, so that line is all a player sees.
    static bool displayFound();
    // Null (with one log line saying why) when no window can be opened.
    static std::unique_ptr<WindowApp> open(const WindowSettings& settings);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    void attach(World& world, FrameDrawer& drawer);

    // Real seconds since the previous frame began (1/60 for the first).
    float beginFrame(World& world);
    void endFrame();

    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }
    bool vsync() const { return vsync_; }
    Renderer& renderer() const { return *renderer_; }
    SDL_Window* window() const { return window_; }

    // Saves the frame just drawn (before it is presented) into the screenshot folder,
    // named by date and time.
    std::optional<std::filesystem::path> saveScreenshot() const;

private:
    WindowApp(SDL_Window* window, std::unique_ptr<Renderer> renderer, WindowSettings settings);
    PixelMapping mapping() const;
    void handleWindowEvent(const union SDL_Event& e, World& world);

    using Clock = std::chrono::steady_clock;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    WindowSettings settings_;
    InputEvents events_;
    DrawList list_;
    World* world_ = nullptr;
    bool quit_ = false, minimised_ = false, vsync_ = false;
    bool drewThisFrame_ = false, screenshotWanted_ = false;
    int targetFrameRate_ = 60;
    Clock::time_point frameStart_{}, lastBegin_{};
};

// "stickbox-2026-12-22_23-58-09.png" for that local time; "-2", "-3" ... when taken.
std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when);

}  // namespace sb
