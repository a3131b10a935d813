/*
 * Decodes a PNG through SDL_image, converts whatever pixel format it held to RGBA bytes and copies
 * the rows into a tightly packed Image, freeing each SDL object as soon as the next step no longer
 * needs it.
 */
#include "frontend/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "host/log.h"

namespace sb {

std::optional<Image> loadPNG(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        log::warn("cannot open {}: {}", path, SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(file);
    SDL_RWclose(file);
    if (!loaded) {
        log::warn("cannot read {} as a PNG: {}", path, IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    // Row by row, because an SDL surface may pad its rows: pitch is in bytes and can exceed width
    // * 4, while Image has no gaps.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(img.width) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace sb
