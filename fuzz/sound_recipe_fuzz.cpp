// libFuzzer target: a sound recipe, parsed and synthesised as the content loader does.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/content/json_file.h"
#include "assets/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    auto doc = sb::parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!doc) return 0;
    auto clip = sb::synthesize(*doc, error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (float s : clip->samples)
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) std::abort();  // a clip plays as it is
    return 0;
}
