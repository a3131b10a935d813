#pragma once
// One run of the program without its window: the world and everything it holds on to,
// built as the flags say, and the program's own part of every frame. run() adds the
// window (or the headless clock) around it; the soak test drives it directly.
//
//     auto s = Session::open(options, errors);       // content, first scene, script
//     each frame:  input.beginFrame (or the window's) ... s->frame(dt)
//     s->finish(options);                            // screenshot, state dump, store
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script_player.h"
#include "frontend/audio/audio_device.h"
#include "assets/content/content.h"
#include "frontend/render/frame_drawer.h"
#include "online/settings/settings.h"
#include "host/store.h"
#include "host/world.h"

namespace sb {

class AdvertService;

// The scene Escape leaves for the start menu (scene 0); Escape anywhere else quits.
inline constexpr const char* kSandboxScene = "SampleScene";

enum class FrameEnd {
    Continue,
    Quit,         // Escape outside the sandbox: the run ends cleanly
    ScriptError,  // an event could not be applied; see Session::error()
};

class Session {
public:
    // Null, with the lines to print in `errors`, when the content, the first scene or the
    // script is not right: the program then exits with status 2.
    static std::unique_ptr<Session> open(const Options& options, std::vector<std::string>& errors);
    ~Session();

    // The program's part of one frame once the front end has begun the frame's input:
    // the script's due events, the Escape key, the sound device, then World::frame.
    FrameEnd frame(float realSeconds);
    const std::string& error() const { return error_; }

    // The outputs the flags ask for, written once after the last frame, and a stored
    // value whose save failed tried once more; returns the exit status (1 when an output could not be written).
    int finish(const Options& options);

    // Members are declared in the order they must be built; the world goes first when
    // torn down, since its components hold on to the rest.
    std::string dataDir;
    Store store;
    Settings settings;
    std::unique_ptr<AdvertService> adverts;
    FrameDrawer drawer;
    std::unique_ptr<AudioDevice> audio;
    ContentLibrary content;
    World world;
    ScriptPlayer script{&content};
    // F3 toggles the performance readout over everything else on the screen.
    bool showPerformance = false;
    static constexpr int kPerformanceLayerOrder = 1000;

private:
    Session(const Options& options, const std::string& dataDir);
    std::string error_;
};

}  // namespace sb
