#pragma once
// A picture in memory: straight-alpha RGBA pixels, top row first. Screenshots, decoded
// downloads and pictures read back from disk all hand this around.
#include <cstddef>
#include <vector>

#include "assets/color.h"

namespace sb {

struct Image {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
    Rgba8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x]; }
};

}  // namespace sb
