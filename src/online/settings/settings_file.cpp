// Reading the settings file from disk; the parser itself stays free of I/O so it can be
// fuzzed on its own.
#include <fstream>
#include <sstream>

#include "host/log.h"
#include "online/settings/settings.h"

namespace sb {

Settings loadSettings(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / Settings::kFileName;
    std::error_code ec;
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return {};

    // A settings file is a few hundred bytes; anything far larger is not one.
    constexpr std::uintmax_t kMaxBytes = 64 * 1024;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxBytes) {
        log::warn("settings: {} is unreadable or too large; using no settings", file.string());
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        log::warn("settings: cannot read {}; using no settings", file.string());
        return {};
    }
    std::string error, warning;
    std::optional<Settings> s = parseSettings(text.str(), error, &warning);
    if (!s) {
        log::warn("settings: {} is not a valid settings file ({}); using no settings, file left as it is",
                  file.string(), error);
        return {};
    }
    if (!warning.empty()) log::warn("settings: {}: {}", file.string(), warning);
    return *s;
}

}  // namespace sb
