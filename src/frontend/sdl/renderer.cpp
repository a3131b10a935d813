/*
 * Turns a DrawList into SDL calls: one mesh for the world, then the screen items in order, with
 * text and pictures copied from two texture caches and plain shapes batched into triangles. The
 * result stays in the back buffer or the memory surface, where capture() and savePNG() read it, so
 * with a window they must run before present(). Both caches rely on the endFrame() call that
 * closes draw() to drop stale textures, and their textures must go before the SDL renderer that
 * made them.
 */
#include "frontend/sdl/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "host/log.h"

namespace sb {

// Mesh vertices go to SDL_RenderGeometry as they are.
static_assert(sizeof(MeshVertex) == sizeof(SDL_Vertex));
// Equal sizes alone would still let members trade places, so the offsets pin where SDL reads
// position, colour and texture coordinates.
static_assert(offsetof(MeshVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(MeshVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(MeshVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

void drawMesh(SDL_Renderer* r, const Mesh& mesh) {
    if (mesh.indices.empty()) return;
    if (SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(mesh.vertices.data()),
                           static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size())) != 0) {
        // Static, so a failure that repeats each frame gives one warning for the whole run,
        // whichever renderer met it.
        static bool logged = false;
        if (!logged) log::warn("renderer: SDL_RenderGeometry failed: {}", SDL_GetError());
        logged = true;
    }
}

}  // namespace

// White text textures keyed by size, alignment and string, tinted when drawn. Entries
// unused for a while are dropped so that changing labels (counters) do not pile up.
class Renderer::TextCache {
public:
    // SDL_ttf counts its inits, so the destructor calls TTF_Quit only if this one succeeded.
    explicit TextCache(SDL_Renderer* r) : renderer_(r) { ttfReady_ = TTF_Init() == 0; }
    ~TextCache() {
        for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        if (ttfReady_) TTF_Quit();
    }

    // Cached textures show the old font and their key does not hold its path, so they all go along
    // with the open fonts. Clearing fontBroken_ gives the new path its own attempt, even if the
    // last one failed.
    void setFontPath(std::string path) {
        for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
        entries_.clear();
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
        fontPath_ = std::move(path);
        fontBroken_ = false;
    }

    void draw(const ScreenText& t, float scale) {
        if (t.text.empty() || t.color.a <= 0) return;
        // The size is settled in output pixels before rendering, so glyphs are copied 1:1 and not
        // stretched: fontSize 16 at scale 2 is rendered at 32 px. The clamp keeps the size within
        // 4 to 256 px.
        const int px = std::clamp(static_cast<int>(std::lround(t.fontSize * scale)), 4, 256);
        Entry* e = find(t.text, px, t.align);
        if (!e) return;
        e->lastUsed = frame_;
        const Rgba8 c = toRgba8(t.color);
        // The tint stays on the texture, so it is set before every copy: another label sharing
        // this entry may have left its own colour there.
        SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(e->texture, c.a);
        const float x = t.rect.x * scale, y = t.rect.y * scale, w = t.rect.w * scale, h = t.rect.h * scale;
        const float tw = static_cast<float>(e->width), th = static_cast<float>(e->height);
        SDL_FRect dst{x, y, tw, th};
        // Text is neither shrunk nor clipped to its rectangle. When it is wider, the difference is
        // negative and it sticks out equally on both sides: w 100 and tw 140 give x - 20.
        if (t.align == TextAlign::Center) dst.x = x + (w - tw) * 0.5f;
        if (t.align == TextAlign::Right) dst.x = x + w - tw;
        if (t.valign == TextVAlign::Middle) dst.y = y + (h - th) * 0.5f;
        if (t.valign == TextVAlign::Bottom) dst.y = y + h - th;
        dst.x = std::round(dst.x);  // glyphs are pixel-hinted; keep them on the grid
        dst.y = std::round(dst.y);
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    }

    // Sweeps only when more than 256 entries exist, so a small set of labels stays cached however
    // long it goes unused. Above that, entries idle for more than 120 frames are dropped.
    void endFrame() {
        ++frame_;
        constexpr std::size_t kKeep = 256;
        constexpr unsigned kMaxIdleFrames = 120;
        if (entries_.size() <= kKeep) return;
        for (auto it = entries_.begin(); it != entries_.end();) {
            // The unsigned difference stays right even when frame_ wraps round to 0.
            if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        unsigned lastUsed = 0;
    };

    // Opens each pixel size once and keeps it. One failed open sets fontBroken_ for every size,
    // which stops further attempts and warnings until setFontPath() clears it.
    TTF_Font* font(int px) {
        if (fontBroken_ || !ttfReady_) return nullptr;
        if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
        if (!f) {
            log::warn("renderer: cannot open font {}: {}; text is not drawn", fontPath_, TTF_GetError());
            fontBroken_ = true;
            return nullptr;
        }
        fonts_.emplace(px, f);
        return f;
    }

    // Returns the cached texture, rendering it first if needed, or null when there is nothing to
    // draw. The pointer holds until its entry is erased, since an unordered_map does not move its
    // elements when it grows.
    Entry* find(const std::string& text, int px, TextAlign align) {
        // key_ is a member so that its buffer is reused and a lookup rarely has to allocate.
        key_.assign(std::to_string(px));
        key_ += static_cast<char>('0' + static_cast<int>(align));
        key_ += text;
        if (auto it = entries_.find(key_); it != entries_.end()) return &it->second;
        TTF_Font* f = font(px);
        if (!f) return nullptr;
        constexpr std::size_t kMaxChars = 4096;
        std::string clipped = text.substr(0, kMaxChars);
        // Alignment is a setting of the font, which all texts of this pixel size share, so it is
        // set again before each render.
        TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
        // Wrap length 0 breaks lines at newlines only.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, clipped.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return nullptr;  // e.g. only whitespace
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        // The size is copied out before the surface is freed. A null tex is allowed up to here and
        // is checked once the surface is gone.
        Entry e{tex, s->w, s->h, frame_};
        SDL_FreeSurface(s);
        // Unlike in PictureCache, a failure is not stored, so the next draw tries again.
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return &entries_.emplace(key_, e).first->second;
    }

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool fontBroken_ = false;
    std::string fontPath_ = kDefaultFontPath;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    unsigned frame_ = 0;
};

// One texture per shared picture, made on first sight. The cache holds the picture weakly:
// once nobody else keeps it, its texture goes at the end of the frame, and a new picture
// that happens to reuse the address never gets the old texture.
class Renderer::PictureCache {
public:
    explicit PictureCache(SDL_Renderer* r) : renderer_(r) {}
    ~PictureCache() {
        for (auto& [key, e] : entries_)
            if (e.texture) SDL_DestroyTexture(e.texture);
    }
    // A copy would destroy the same textures a second time.
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture must not be null; Renderer::draw() sends images without one to the mesher
    // instead.
    void draw(const ScreenImage& image, float scale) {
        SDL_Texture* tex = texture(image.picture);
        if (!tex) return;
        const Rgba8 c = toRgba8(image.tint);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        const SDL_FRect dst = placement(image, scale);
        const int flip = (image.flipX ? SDL_FLIP_HORIZONTAL : 0) | (image.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    void endFrame() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Entry {
        std::weak_ptr<const Image> owner;
        SDL_Texture* texture = nullptr;
    };

    // The rectangle, or with preserveAspect the largest centred one of the picture's shape.
    static SDL_FRect placement(const ScreenImage& image, float scale) {
        SDL_FRect r{image.rect.x * scale, image.rect.y * scale, image.rect.w * scale, image.rect.h * scale};
        if (!image.preserveAspect) return r;
        // The smaller ratio makes both sides fit. A 200x100 picture in a 100x100 rectangle gives
        // min(0.5, 1) = 0.5, so it is drawn 100x50, 25 pixels down. The divisors are above zero,
        // because upload() refuses other sizes and draw() then returns before asking for a
        // placement.
        const float s = std::min(r.w / static_cast<float>(image.picture->width),
                                 r.h / static_cast<float>(image.picture->height));
        const float w = static_cast<float>(image.picture->width) * s, h = static_cast<float>(image.picture->height) * s;
        return SDL_FRect{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }

    // Only the address and lifetime of the picture are checked, so pixels changed in place after
    // the first draw do not reach its texture.
    SDL_Texture* texture(const std::shared_ptr<const Image>& picture) {
        auto it = entries_.find(picture.get());
        if (it != entries_.end() && !it->second.owner.expired()) return it->second.texture;
        if (it != entries_.end()) {  // a dead picture's entry under a reused address
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
        }
        // A picture that cannot be uploaded is remembered too, so it is tried (and logged) once.
        SDL_Texture* tex = upload(*picture);
        // The dead entry had to be erased first, since emplace leaves an existing key untouched.
        entries_.emplace(picture.get(), Entry{picture, tex});
        return tex;
    }

    // Gives null without a log line when a side is not positive or the pixel count does not match.
    // SDL_UpdateTexture reads width * height pixels whatever the buffer holds, so a short one must
    // not get that far.
    SDL_Texture* upload(const Image& picture) {
        const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != count) return nullptr;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
        if (!tex || SDL_UpdateTexture(tex, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
            log::warn("renderer: cannot make a {}x{} picture texture: {}", picture.width, picture.height,
                      SDL_GetError());
            if (tex) SDL_DestroyTexture(tex);
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    }

    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, Entry> entries_;
};

// Takes ownership of both pointers. A null surface marks a renderer that draws to a window, which
// is what present() tests.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), text_(std::make_unique<TextCache>(renderer)),
      pictures_(std::make_unique<PictureCache>(renderer)) {
    // This covers clears aside, the untextured triangles; each texture carries a blend mode of its
    // own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    text_.reset();  // textures before their renderer
    pictures_.reset();
    // The software renderer draws into surface_, so it goes before the surface does.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    // Checked before anything is allocated: at the upper limit the surface alone takes 16384 *
    // 16384 * 4 bytes, which is 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log::error("renderer: offscreen size {}x{} is out of range", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("renderer: cannot create a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::error("renderer: cannot create a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        log::warn("renderer: no accelerated renderer ({}), drawing in software", SDL_GetError());
        // No vsync is asked for here. WindowApp reads the flags of the renderer it really got and
        // paces by sleeping when vsync is absent.
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log::error("renderer: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr));
}

// Asked of SDL on every call, so a resized window gives its new size; 0 if the query fails.
int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::setFontPath(std::string path) { text_->setFontPath(std::move(path)); }

// Draws the shapes gathered so far and starts a new batch. With nothing gathered, as between two
// texts in a row, drawMesh returns without a draw call.
void Renderer::flushScreenMesh() {
    drawMesh(renderer_, mesher_.screen());
    mesher_.beginScreen();
}

void Renderer::draw(const DrawList& list) {
    int w = 0, h = 0;
    // These are output pixels, while screen items come in camera pixels. The scale below is taken
    // from the widths and used for y as well: a 1280-wide camera on a 2560-pixel output gives 2.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Rgba8 bg = toRgba8(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);

    drawMesh(renderer_, mesher_.world(list, w, h));

    // Screen items in submission order: shapes batch up until a text or a picture needs drawing.
    const float scale = list.camera.width > 0 ? static_cast<float>(w) / static_cast<float>(list.camera.width) : 1.0f;
    mesher_.beginScreen();
    for (const DrawList::ScreenEntry& e : list.screen()) {
        // e.text decides which list e.index points into. An image without a picture is a plain
        // shape, so it joins the batch and needs no flush.
        const ScreenImage* image = e.text ? nullptr : &list.images()[e.index];
        if (image && !image->picture) {
            mesher_.addScreenImage(*image, scale);
            continue;
        }
        flushScreenMesh();  // what came before stays under the picture or text
        if (image) {
            pictures_->draw(*image, scale);
            continue;
        }
        text_->draw(list.texts()[e.index], scale);
    }
    flushScreenMesh();
    // Sweeping waits until the last copy is made, so no entry is dropped while this frame may
    // still use it.
    text_->endFrame();
    pictures_->endFrame();
}

void Renderer::present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

std::optional<Image> Renderer::capture() const {
    Image img;
    SDL_GetRendererOutputSize(renderer_, &img.width, &img.height);
    if (img.width <= 0 || img.height <= 0) return std::nullopt;
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    // SDL writes raw bytes with a row length of width * 4, which matches the vector only if a
    // pixel is four bytes.
    static_assert(sizeof(Rgba8) == 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4) != 0) {
        log::warn("renderer: cannot read pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    return img;
}

bool Renderer::savePNG(const std::string& path) const {
    auto img = capture();
    if (!img) return false;
    // The surface borrows the pixels of img and does not copy them, so img has to live until the
    // surface is freed; freeing it leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img->pixels.data(), img->width, img->height, 32,
                                                        img->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::warn("renderer: cannot wrap pixels for {}: {}", path, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::warn("renderer: cannot save {}: {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sb
