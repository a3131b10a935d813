// libFuzzer target: the command line, the input split at NUL bytes into arguments.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> args{"stickbox"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(bytes[i]);
        }
    }
    if (size > 0) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::string error;
    auto o = sb::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!o) {
        if (error.empty()) std::abort();
        return 0;
    }
    // What the rest of the program takes for granted about accepted options.
    if (o->width < 16 || o->height < 16 || o->width > 16384 || o->height > 16384 || o->frames < -1) std::abort();
    return 0;
}
