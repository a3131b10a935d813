// libFuzzer target: the WAV decoder, for recorded sounds in a content folder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "assets/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    auto clip = sb::decodeWav(std::span<const std::uint8_t>(bytes, size), "fuzz", error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (float s : clip->samples)
        if (!std::isfinite(s)) std::abort();
    return 0;
}
