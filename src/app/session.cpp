#include "app/session.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/run.h"
#include "app/game_types.h"
#include "online/ads/advert_service.h"
#include "online/ads/install_adverts.h"
#include "online/ads/simulated_advert_service.h"
#include "frontend/audio/null_audio_device.h"
#include "frontend/audio/sound_dump.h"
#include "frontend/render/performance_overlay.h"
#include "host/log.h"
#include "host/state_dump.h"
#include "frontend/ui/ui_pointer.h"

namespace sb {

namespace {

std::string chooseDataDir(const Options& o) {
    return configDir(o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir)).string();
}

}  // namespace

Session::Session(const Options& o, const std::string& dir)
    : dataDir(dir),
      store(dir),
      settings(loadSettings(dir)),
      // The world is built after the service but outlives every call to its clock.
      adverts(makeAdvertService(o.platform, settings.simulatedAdvertsFail,
                                [this] { return world.time.unscaledTime(); })),
      audio(o.headless ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>()) : openAudioDevice()),
      world(o.seed) {
    world.services.platform = o.platform;
    world.services.dataDir = dataDir;
    world.services.store = &store;
    world.services.audio = audio.get();
    world.services.drawing = &drawer;
    world.services.settings = &settings;
    world.services.adverts = adverts.get();
    world.screen = {o.width, o.height};  // a window replaces it with its drawable size
    installUi(world);       // the UI's pointer hook and its screen layer on the drawer
    installAdverts(world);  // above the UI: a shown advert takes the pointer first
    drawer.addScreenLayer(
        [this](World& w, DrawList& list) {
            if (showPerformance) drawPerformanceOverlay(w.profile.lastSecond(w.physics()), w.screen, list);
        },
        kPerformanceLayerOrder);
}

Session::~Session() = default;

std::unique_ptr<Session> Session::open(const Options& o, std::vector<std::string>& errors) {
    registerAllTypes();
    std::unique_ptr<Session> s(new Session(o, chooseDataDir(o)));

    // Content is loaded whole or not at all: a broken file stops the start.
    const std::filesystem::path contentDir =
        o.contentDir.empty() ? shippedContentDir() : std::filesystem::path(o.contentDir);
    if (contentDir.empty()) {
        errors = {"no content directory found (give one with --content DIR)"};
        return nullptr;
    }
    std::vector<std::string> contentErrors = loadContent(s->world, contentDir, s->content);
    if (!contentErrors.empty()) {
        errors = {"the content in " + contentDir.string() + " is broken:"};
        for (const std::string& e : contentErrors) errors.push_back("  " + e);
        return nullptr;
    }

    // So is a script: it is read and checked before the first frame, never half-played.
    if (!o.script.empty()) {
        ScriptParse script = loadScript(o.script);
        if (script && !(script.error = checkScript(script.events, types(), s->world, &s->content)).empty())
            script.error = o.script + ": " + script.error;
        if (!script) {
            errors = {script.error};
            return nullptr;
        }
        s->script.add(script.events);
    }

    const int scene = o.scene.empty() ? 0 : s->world.sceneIndex(o.scene);
    if (scene < 0) {
        errors = {"no scene named \"" + o.scene + "\""};
        return nullptr;
    }
    s->world.openScene(scene);
    return s;
}

FrameEnd Session::frame(float realSeconds) {
    // The device learns the frame first, so a sound a script's call plays is recorded
    // under the frame it happens in.
    audio->update(static_cast<std::uint64_t>(world.time.frameCount() + 1), realSeconds);
    if (!script.applyDue(world, error_)) return FrameEnd::ScriptError;
    // Escape: from the sandbox back to the start menu; anywhere else it ends the program.
    if (world.input.keyDown("escape")) {
        if (world.sceneName() != kSandboxScene) return FrameEnd::Quit;
        world.loadScene(0);  // at the end of this frame
    }
    if (world.input.keyDown("f3")) showPerformance = !showPerformance;
    world.frame(realSeconds);
    return FrameEnd::Continue;
}

int Session::finish(const Options& o) {
    int status = 0;
    if (!o.screenshot.empty() && !renderScreenshot(world, drawer, o.width, o.height, o.screenshot)) status = 1;
    if (!o.dumpState.empty()) {
        nlohmann::json extra;
        extra["platform"] = platformName(world.services.platform);
        extra["dataDir"] = world.services.dataDir;
        extra["sounds"] = soundPlaysJson(world.services.audio);
        extra["performance"] = performanceJson(world.profile.lastSecond(world.physics()));
        if (auto* sim = dynamic_cast<SimulatedAdvertService*>(adverts.get()))
            extra["adverts"] = {{"interstitialShowing", sim->interstitialShowing()},
                                {"bannerShowing", sim->bannerShowing()},
                                {"loadRequests", sim->loadRequests()}};
        if (!writeStateDump(world, o.dumpState, extra)) status = 1;
    }
    store.flush();  // values are saved as they change; this retries one that failed
    return status;
}

}  // namespace sb
