#pragma once
// Command-line flags of the stickbox program.
#include <cstdint>
#include <optional>
#include <string>

namespace sb {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until the window closes (headless: 600)
    std::uint64_t seed = 1;
    std::string scene;
    std::string dumpState;
    bool help = false;
};

// Parses argv; on a bad or unknown flag returns nothing and says why in `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* usage();

}  // namespace sb
