#pragma once
// Downloaded pictures are PNG files and nothing else. Before a byte reaches the decoder
// the file must start with the PNG signature and its header (IHDR) must say a size of at
// most 4096 x 4096, so a small download cannot ask for a huge image.
#include <optional>
#include <string>
#include <string_view>

#include "assets/image.h"

namespace sb {

constexpr int kMaxPictureSide = 4096;

struct PngHeader {
    int width = 0, height = 0;
};

// The size the header announces, or nothing (and `error`) when the bytes are not a PNG
// file or the size is zero or above kMaxPictureSide.
std::optional<PngHeader> readPngHeader(std::string_view bytes, std::string& error);

// Checks the header, then decodes with SDL2_image into straight-alpha RGBA.
std::optional<Image> decodePng(std::string_view bytes, std::string& error);

}  // namespace sb
