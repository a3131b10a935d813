// libFuzzer target: a vector sprite file, parsed against a small palette and triangulated
// as the content loader does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/color.h"
#include "assets/content/json_file.h"
#include "assets/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const sb::Palette palette = [] {
        std::string e;
        return *sb::parsePalette(nlohmann::json::parse(R"({"ink": "#12141a", "sun": [1, 0.8, 0.2]})"), e);
    }();
    std::string error;
    auto doc = sb::parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!doc) return 0;
    auto sprite = sb::parseSprite(*doc, &palette, error);
    if (!sprite && error.empty()) std::abort();
    return 0;
}
