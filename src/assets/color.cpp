/*
 * Turns the colour forms content may use into float colours, and float colours into bytes.
 * parseColor picks the form from the JSON type and a leading '#', and parsePalette runs it over
 * each entry of a document to build the table that later calls look names up in. Failures return
 * nullopt and report the place through jsonr::fail.
 */
#include "assets/color.h"

#include <algorithm>
#include <cmath>

#include "assets/json_read.h"

namespace sb {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects the leading '#' to have been checked by the caller. The two accepted lengths guarantee
// that each digit has a partner at i + 1. "#ff8000" gives 1, 128/255 (about 0.502) and 0, and
// alpha keeps its preset 1.
std::optional<Color> parseHex(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

std::optional<Color> parseColor(const nlohmann::json& v, const Palette* palette, std::string_view path,
                                std::string& error) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') {
            if (auto c = parseHex(s)) return c;
            jsonr::fail(error, path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
            return std::nullopt;
        }
        // With a null palette every name ends as unknown, which is how parsePalette keeps its
        // entries from referring to one another.
        if (palette) {
            auto it = palette->find(s);
            if (it != palette->end()) return it->second;
        }
        jsonr::fail(error, path, "unknown colour name \"" + s + "\"");
        return std::nullopt;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so a three-element array is opaque.
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!jsonr::readFloatIn(v[i], jsonr::index(path, i), 0.0f, 1.0f, parts[i], error)) return std::nullopt;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    jsonr::fail(error, path, "expected a colour: \"#rrggbb\", [r,g,b(,a)] or a palette name");
    return std::nullopt;
}

std::optional<Palette> parsePalette(const nlohmann::json& doc, std::string& error, std::string_view path) {
    if (!doc.is_object()) {
        jsonr::fail(error, path, "expected an object of colour names");
        return std::nullopt;
    }
    Palette palette;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto c = parseColor(it.value(), nullptr, jsonr::key(path, it.key()), error);
        // One bad entry drops the whole palette, including the entries already read.
        if (!c) return std::nullopt;
        palette.emplace(it.key(), *c);
    }
    return palette;
}

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128. The upper clamp comes before the
// cast, since a value such as 2.0 would give 510 and not fit in a byte.
Rgba8 toRgba8(Color c) {
    auto q = [](float f) {
        if (!(f > 0.0f)) return std::uint8_t{0};  // also catches NaN
        return static_cast<std::uint8_t>(std::lround(std::min(f, 1.0f) * 255.0f));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace sb
