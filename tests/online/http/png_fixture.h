#pragma once
// Real PNG files made in memory with SDL2_image, and a header rewritten to claim another
// size (with a correct checksum, so only the size check can refuse it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sb::test {

// A w x h PNG whose pixel (x, y) is (x, y, 200, 255).
inline std::string makePng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 200, p[3] = 255;
        }
    auto path = std::filesystem::temp_directory_path() / ("stickbox_png_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

inline std::uint32_t crc32(const std::string& data, std::size_t from, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + n; ++i) {
        c ^= static_cast<std::uint8_t>(data[i]);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The same file with its header saying w x h.
inline std::string withHeaderSize(std::string png, std::uint32_t w, std::uint32_t h) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);
    put(20, h);
    put(29, crc32(png, 12, 17));  // over "IHDR" and its 13 bytes
    return png;
}

}  // namespace sb::test
