/*
 * Turns downloaded bytes into an Image in two stages: a check of the first 33 bytes, then the full
 * decode by SDL2_image. decodePng starts with readPngHeader and passes its error on unchanged, so
 * a file refused there never causes a pixel buffer to be made. A failure is an empty optional plus
 * a text in `error`; a success leaves `error` untouched.
 */
#include "online/http/png_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace sb {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The cast to unsigned char must come before the widening: where char is signed, 0x89 would
// otherwise turn into 0xFFFFFF89 and spoil the other bytes. Bytes 00 00 01 00 give 256.
std::uint32_t readBigEndian(const char* p) {
    auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

std::optional<PngHeader> readPngHeader(std::string_view bytes, std::string& error) {
    // Signature (8), then the first chunk: length (4), type (4), IHDR data (13), CRC (4).
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    // The length test goes first, so the fixed offsets read below, up to byte 23, stay inside the
    // view.
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return error = "not a PNG file", std::nullopt;
    if (readBigEndian(bytes.data() + 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return error = "PNG file without a valid header", std::nullopt;
    const std::uint32_t w = readBigEndian(bytes.data() + 16), h = readBigEndian(bytes.data() + 20);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return error = "PNG size " + std::to_string(w) + " x " + std::to_string(h) + " is over " +
                       std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide),
               std::nullopt;
    return PngHeader{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image> decodePng(std::string_view bytes, std::string& error) {
    std::optional<PngHeader> header = readPngHeader(bytes, error);
    if (!header) return std::nullopt;

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return error = SDL_GetError(), std::nullopt;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    // The stream only points into `bytes`, while the surface owns its pixels, so it can be closed
    // before the result is looked at.
    SDL_RWclose(rw);
    if (!decoded) return error = std::string("PNG decoding failed: ") + IMG_GetError(), std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return error = std::string("PNG conversion failed: ") + SDL_GetError(), std::nullopt;
    // The decoder reads the same header; a mismatch means a file we did not check.
    if (rgba->w != header->width || rgba->h != header->height) {
        SDL_FreeSurface(rgba);
        return error = "PNG size differs from its header", std::nullopt;
    }

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Surface rows may be padded, so the source advances by pitch while the image is packed: at
    // width 3, row 2 starts at pixel 6 and takes 12 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace sb
