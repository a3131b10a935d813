/*
 * Converts text anchors to names and back through one table indexed by the enum's value.
 */
#include "frontend/ui/graphics.h"

#include <algorithm>
#include <cctype>

namespace sb {

namespace {
// The order must be that of TextAnchor, three to a row, since both directions cast between index
// and enum.
constexpr const char* kAnchorNames[] = {"upperLeft",  "upperCenter",  "upperRight",
                                        "middleLeft", "middleCenter", "middleRight",
                                        "lowerLeft",  "lowerCenter",  "lowerRight"};
}

const char* textAnchorName(TextAnchor a) { return kAnchorNames[static_cast<int>(a)]; }

bool parseTextAnchor(const std::string& name, TextAnchor& out) {
    // Case does not matter: "middleCenter" and "MiddleCenter" both read.
    auto same = [](const std::string& a, const char* b) {
        // Both ends are given, so lengths must agree too: "upper" does not match "upperLeft".
        return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                          [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
    };
    for (int i = 0; i < 9; ++i)
        if (same(name, kAnchorNames[i])) return out = static_cast<TextAnchor>(i), true;
    // An unknown name leaves `out` as it was.
    return false;
}

}  // namespace sb
