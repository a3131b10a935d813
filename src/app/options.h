#pragma once
// Command-line flags of the stickbox program.
#include <cstdint>
#include <optional>
#include <string>

#include "host/services.h"

namespace sb {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until the window closes (headless: 600)
    std::uint64_t seed = 1;
    std::string scene;
    std::string dumpState;
    bool fullscreen = false;
    int width = 1280, height = 720;  // window size; also the --screenshot size
    std::string screenshot;          // PNG of the last frame, drawn offscreen
    PlatformKind platform = PlatformKind::Desktop;
    std::string dataDir;             // empty: the user's config directory
    std::string contentDir;          // empty: the content shipped with the program
    std::string script;              // timed input events to play (docs/SCRIPT.md)
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad or unknown flag returns nothing and says why in `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* usage();
const char* versionLine();  // "stickbox 0.1.0\n"

}  // namespace sb
