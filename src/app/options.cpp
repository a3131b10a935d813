/*
 * Turns the program's arguments into an Options value, or into nothing plus a message for the
 * user. parseOptions walks the arguments once, left to right, so a repeated flag overwrites its
 * earlier value. Flags with a plain text value are looked up in the table in textFlag, and the
 * others have a branch of their own that checks the value through the small parsers here. The
 * first bad argument ends the walk, and the options read so far are dropped.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>

namespace sb {

const char* usage() {
    return "usage: stickbox [options]\n"
           "  --windowed           play in a window (the default)\n"
           "  --fullscreen         play full screen\n"
           "  --size WxH           window size, and the --screenshot size (default 1280x720)\n"
           "  --headless           run without a window, at a simulated 60 Hz\n"
           "  --frames N           run N frames, then quit\n"
           "  --seed N             make every random draw repeatable\n"
           "  --scene NAME         start in the named scene\n"
           "  --platform NAME      desktop (default), android, iphone or editor\n"
           "  --data-dir DIR       keep stored settings and screenshots in DIR\n"
           "                       (default: ~/.config/stickbox)\n"
           "  --content DIR        load templates, scenes, sprites and sounds from DIR\n"
           "  --screenshot FILE    save the last frame as a PNG (works with --headless)\n"
           "  --dump-state FILE    write the final state as JSON to FILE\n"
           "  --script FILE        play the timed input events in FILE (see docs/SCRIPT.md)\n"
           "  --version            show the program's name and version\n"
           "  --help               show this text\n"
           "In the window, F12 saves a screenshot into the data directory. Escape goes from\n"
           "the sandbox back to the start menu, and from the menu out of the program.\n";
}

// STICKBOX_VERSION has to expand to a string literal, because the three pieces are joined at
// compile time.
const char* versionLine() { return "stickbox " STICKBOX_VERSION "\n"; }

namespace {

// Flags that take a text value, and where it goes.
std::string Options::*textFlag(const std::string& flag) {
    // Pairs a flag with a pointer to the member it fills, so another text flag needs one row here
    // and its line in usage().
    static const std::pair<const char*, std::string Options::*> table[] = {
        {"--scene", &Options::scene},         {"--dump-state", &Options::dumpState},
        {"--screenshot", &Options::screenshot}, {"--data-dir", &Options::dataDir},
        {"--content", &Options::contentDir},  {"--script", &Options::script},
    };
    for (const auto& [name, member] : table)
        if (flag == name) return member;
    return nullptr;
}

// Succeeds only when the whole text is one number that fits T. from_chars takes no leading space
// or plus sign, and no minus for an unsigned T, so "-1" fails as a seed. "12x" fails because
// reading stops before the end, but 12 is already in `out` by then; callers must not use `out`
// after a failure.
template <class T> bool parseNumber(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}

// "1280x720"; each side from 16 to 16384 pixels.
bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which parseNumber
    // rejects.
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string a = s.substr(0, x), b = s.substr(x + 1);
    if (!parseNumber(a.c_str(), w) || !parseNumber(b.c_str(), h)) return false;
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

// Compares with platformName(), case included, so the accepted spellings are defined there; the
// usage text and the error message repeat them by hand.
std::optional<PlatformKind> parsePlatform(const std::string& s) {
    for (PlatformKind k : {PlatformKind::Desktop, PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Editor})
        if (s == platformName(k)) return k;
    return std::nullopt;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&]() -> const char* {
            // "--screenshot --headless" is a forgotten value, not a file named "--headless".
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = flag + " needs a value";
                return nullptr;
            }
            // Moves the loop's own index, so the value is not read again as a flag.
            return argv[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so "--help --bogus" is still an error and not a request
            // for help.
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--windowed") {
            o.fullscreen = false;
        } else if (flag == "--frames") {
            const char* v = value();
            if (!v) return std::nullopt;
            // A typed "-1" gets past value(), which refuses only a leading "--", and is caught by
            // the range test, so the default of -1 cannot be asked for. The comma expression sets
            // the message first, then returns nothing.
            if (!parseNumber(v, o.frames) || o.frames < 0) return error = "--frames needs a whole number >= 0", std::nullopt;
        } else if (flag == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseNumber(v, o.seed)) return error = "--seed needs a whole number >= 0", std::nullopt;
        } else if (flag == "--size") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!parseSize(v, o.width, o.height))
                return error = "--size needs WIDTHxHEIGHT, each from 16 to 16384, e.g. 1280x720", std::nullopt;
        } else if (flag == "--platform") {
            const char* v = value();
            if (!v) return std::nullopt;
            auto p = parsePlatform(v);
            if (!p) return error = "--platform needs desktop, android, iphone or editor", std::nullopt;
            o.platform = *p;
        } else if (std::string Options::*text = textFlag(flag)) {
            const char* v = value();
            if (!v) return std::nullopt;
            // An empty argument would look the same as a flag never given, since empty members
            // stand for the defaults.
            if (!*v) return error = flag + " needs a non-empty value", std::nullopt;
            o.*text = v;
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace sb
