// libFuzzer target: the settings file, which a player or a broken disk may have mangled.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error, warning;
    std::optional<sb::Settings> s = sb::parseSettings(text, error, &warning);
    if (!s && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
