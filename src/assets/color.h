#pragma once
// Colours as content writes them, and the one palette the whole game shares.
//
// A colour in content is one of:
//   "#rrggbb" or "#rrggbbaa"     hex string
//   [r, g, b] or [r, g, b, a]    components from 0 to 1
//   "name"                       an entry of the palette
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "host/math.h"

namespace sb {

using Palette = std::unordered_map<std::string, Color>;

// A palette document is an object of name -> colour (hex or array; names may not refer
// to other names, so the table reads the same in any order).
std::optional<Palette> parsePalette(const nlohmann::json& doc, std::string& error, std::string_view path = "");

// `palette` may be null when names are not allowed.
std::optional<Color> parseColor(const nlohmann::json& v, const Palette* palette, std::string_view path,
                                std::string& error);

// 8-bit straight-alpha colour, the layout renderers take.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

Rgba8 toRgba8(Color c);  // clamps to 0..1 first
constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace sb
