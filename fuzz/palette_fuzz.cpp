// libFuzzer target: palette.json of a content folder (--content DIR is the modding surface).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/color.h"
#include "assets/content/json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    auto doc = sb::parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!doc) return 0;
    auto palette = sb::parsePalette(*doc, error);
    if (!palette && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
