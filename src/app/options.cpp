#include "app/options.h"

#include <charconv>
#include <cstring>

namespace sb {

const char* usage() {
    return "usage: stickbox [options]\n"
           "  --headless           run without a window, at a simulated 60 Hz\n"
           "  --frames N           run N frames, then quit\n"
           "  --seed N             make every random draw repeatable\n"
           "  --scene NAME         start in the named scene\n"
           "  --dump-state FILE    write the final state as JSON to FILE\n"
           "  --help               show this text\n";
}

namespace {
template <class T> bool parseNumber(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseNumber(v, o.frames) || o.frames < 0) return error = "--frames needs a whole number >= 0", std::nullopt;
        } else if (flag == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseNumber(v, o.seed)) return error = "--seed needs a whole number >= 0", std::nullopt;
        } else if (flag == "--scene") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (flag == "--dump-state") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.dumpState = v;
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace sb
