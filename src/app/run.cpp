#include "app/run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "game_types.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_dump.h"
#include "platform/content/content.h"
#include "platform/ads/install_adverts.h"
#include "platform/ads/simulated_advert_service.h"
#include "platform/log.h"
#include "platform/render/frame_drawer.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window_app.h"
#include "platform/settings/settings.h"
#include "platform/state_dump.h"
#include "platform/store.h"
#include "platform/ui/ui_pointer.h"
#include "platform/world.h"

namespace sb {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

void runHeadless(World& world, AudioDevice& audio, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.input.beginFrame();
        audio.update(static_cast<std::uint64_t>(world.time.frameCount() + 1), kHeadlessStep);
        world.frame(kHeadlessStep);
    }
}

void runWindow(World& world, WindowApp& window, AudioDevice& audio, int frames) {
    for (int i = 0; frames < 0 || i < frames; ++i) {
        const float dt = window.beginFrame(world);  // input.beginFrame, events, screen size
        if (window.quitRequested()) break;
        audio.update(static_cast<std::uint64_t>(world.time.frameCount() + 1), dt);
        world.frame(dt);                            // ends by drawing through hooks.draw
        window.endFrame();                          // F12, present, pacing
    }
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
    registerAllTypes();

    // Everything the world's components may hold on to outlives the world.
    const std::filesystem::path dataDir =
        configDir(o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir));
    Store store(dataDir);
    const Settings settings = loadSettings(dataDir);
    std::unique_ptr<AdvertService> adverts = makeAdvertService(o.platform, settings.simulatedAdvertsFail);
    FrameDrawer drawer;
    std::unique_ptr<AudioDevice> audio =
        o.headless ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>()) : openAudioDevice();

    // Content is loaded whole or not at all: a broken file stops the start.
    ContentLibrary content;
    const std::filesystem::path contentDir =
        o.contentDir.empty() ? shippedContentDir() : std::filesystem::path(o.contentDir);
    if (contentDir.empty()) {
        std::fprintf(stderr, "stickbox: no content directory found (give one with --content DIR)\n");
        return 2;
    }

    World world(o.seed);
    world.services.platform = o.platform;
    world.services.dataDir = dataDir.string();
    world.services.store = &store;
    world.services.audio = audio.get();
    world.services.drawing = &drawer;
    world.services.settings = &settings;
    world.services.adverts = adverts.get();
    installUi(world);       // the UI's pointer hook and its screen layer on the drawer
    installAdverts(world);  // above the UI: a shown advert takes the pointer first

    std::unique_ptr<WindowApp> window;
    if (o.headless) {
        world.screen = {o.width, o.height};
    } else {
        window = WindowApp::open({.width = o.width, .height = o.height, .fullscreen = o.fullscreen,
                                  .screenshotDir = dataDir});
        if (!window) return 1;
        window->attach(world, drawer);
    }

    std::vector<std::string> contentErrors = loadContent(world, contentDir, content);
    if (!contentErrors.empty()) {
        std::fprintf(stderr, "stickbox: the content in %s is broken:\n", contentDir.string().c_str());
        for (const std::string& e : contentErrors) std::fprintf(stderr, "  %s\n", e.c_str());
        return 2;
    }
    int scene = o.scene.empty() ? 0 : world.sceneIndex(o.scene);
    if (scene < 0) {
        std::fprintf(stderr, "stickbox: no scene named \"%s\"\n", o.scene.c_str());
        return 2;
    }
    world.openScene(scene);

    if (window) runWindow(world, *window, *audio, o.frames);
    else runHeadless(world, *audio, o.frames >= 0 ? o.frames : 600);

    int status = 0;
    if (!o.screenshot.empty() && !renderScreenshot(world, drawer, o.width, o.height, o.screenshot)) status = 1;
    if (!o.dumpState.empty()) {
        nlohmann::json extra;
        extra["platform"] = platformName(world.services.platform);
        extra["dataDir"] = world.services.dataDir;
        extra["sounds"] = soundPlaysJson(world.services.audio);
        if (!writeStateDump(world, o.dumpState, extra)) status = 1;
    }
    store.save();
    return status;
}

}  // namespace sb
