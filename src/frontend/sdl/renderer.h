#pragma once
// Draws a DrawList with SDL2: world and screen shapes as anti-aliased triangles
// (SDL_RenderGeometry), text with SDL2_ttf. Works on a window or, with no display at
// all, on a memory surface through SDL's software renderer (screenshots, tests).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/color.h"
#include "assets/image.h"
#include "frontend/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace sb {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Renderer {
public:
    // Software rendering into a width x height surface; needs no display or video init.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // Renders to a window (accelerated with vsync when available, else software).
    // SDL video must be initialised by the caller.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws the whole list at the output's pixel size. Screen items are given
    // in the camera's width x height pixels and scaled to the output (HiDPI).
    void draw(const DrawList& list);
    void present();  // a window shows the frame; an offscreen surface keeps it

    int outputWidth() const;
    int outputHeight() const;

    std::optional<Image> capture() const;
    bool savePNG(const std::string& path) const;

    // Text uses this font file; a missing font is logged once and text is skipped.
    void setFontPath(std::string path);

    SDL_Renderer* sdl() const { return renderer_; }

private:
    class TextCache;
    class PictureCache;
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void flushScreenMesh();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned when offscreen
    FrameMesher mesher_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<PictureCache> pictures_;
};

}  // namespace sb
