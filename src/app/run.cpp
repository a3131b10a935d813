#include "app/run.h"

#include <cstdio>

#include "app/session.h"
#include "host/log.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/sdl/renderer.h"
#include "frontend/sdl/window_app.h"
#include "host/world.h"

namespace sb {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// Both loops end early on Escape outside the sandbox (cleanly) or on a script event that
// cannot be applied (status 2).
FrameEnd runHeadless(Session& s, int frames) {
    for (int i = 0; i < frames; ++i) {
        s.world.input.beginFrame();
        if (FrameEnd end = s.frame(kHeadlessStep); end != FrameEnd::Continue) return end;
    }
    return FrameEnd::Continue;
}

FrameEnd runWindow(Session& s, WindowApp& window, int frames) {
    for (int i = 0; frames < 0 || i < frames; ++i) {
        const float dt = window.beginFrame(s.world);  // input.beginFrame, events, screen size
        if (window.quitRequested()) break;
        if (FrameEnd end = s.frame(dt); end != FrameEnd::Continue) return end;  // draws through hooks.draw
        window.endFrame();                                                      // F12, present, pacing
    }
    return FrameEnd::Continue;
}

}  // namespace

bool renderScreenshot(World& world, FrameDrawer& drawer, int width, int height, const std::string& path) {
    auto renderer = Renderer::createOffscreen(width, height);
    if (!renderer) return false;
    const Screen screen = world.screen;
    world.screen = {width, height};  // the view and screen layers lay out for this size
    DrawList list;
    drawer.fill(world, list);
    world.screen = screen;
    renderer->draw(list);
    return renderer->savePNG(path);
}

int run(const Options& o) {
    if (!o.headless && !WindowApp::displayFound()) return 1;
    std::vector<std::string> errors;
    std::unique_ptr<Session> session = Session::open(o, errors);
    if (!session) {
        for (const std::string& e : errors) std::fprintf(stderr, "stickbox: %s\n", e.c_str());
        return 2;
    }

    // Headless runs last 600 frames unless told otherwise, or until a script's last event.
    const int frames = o.frames >= 0 ? o.frames : o.headless ? std::max(600, session->script.lastFrame()) : -1;
    FrameEnd end;
    if (o.headless) {
        end = runHeadless(*session, frames);
    } else {
        std::unique_ptr<WindowApp> window = WindowApp::open(
            {.width = o.width, .height = o.height, .fullscreen = o.fullscreen, .screenshotDir = session->dataDir});
        if (!window) return 1;
        window->attach(session->world, session->drawer);
        end = runWindow(*session, *window, frames);
    }
    if (end == FrameEnd::ScriptError) {
        std::fprintf(stderr, "stickbox: %s: %s (at frame %lld)\n", o.script.c_str(), session->error().c_str(),
                     static_cast<long long>(session->world.time.frameCount() + 1));
        return 2;
    }
    if (frames >= 0 && session->script.lastFrame() > frames)
        log::warn("the script's events after frame {} were not played", frames);
    return session->finish(o);
}

}  // namespace sb
