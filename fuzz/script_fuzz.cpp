// libFuzzer target: a --script file, read as the program reads it before the first frame.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"
#include "assets/content/json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    auto doc = sb::parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!doc) return 0;
    sb::ScriptParse script = sb::parseScript(*doc);
    int last = 0;
    for (const sb::ScriptEvent& e : script.events) {  // what the player relies on
        if (e.frame < 1 || e.frame < last) std::abort();
        last = e.frame;
    }
    return 0;
}
