#pragma once
// What one frame draws: world sprites and lines seen through an orthographic camera,
// then screen-space UI in pixels on top. Filled by the host every frame and handed to a
// renderer; the lists keep their capacity across frames.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/mesh.h"
#include "assets/sprite.h"
#include "frontend/render/tessellator.h"
#include "host/math.h"

namespace sb {

struct Image;  // RGBA pixels, top row first (assets/image.h)

// Orthographic camera: `size` is half the visible height in world units; width and
// height are the output in pixels. World y points up, pixel y down.
struct CameraView {
    Vec2 position;
    float size = 5;
    int width = 0, height = 0;

    float pixelsPerUnit() const { return height > 0 && size > 0 ? static_cast<float>(height) * 0.5f / size : 0.0f; }
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    Affine2 worldToPixel() const;
    Vec2 worldToPixel(Vec2 p) const { return worldToPixel().apply(p); }
    Vec2 pixelToWorld(Vec2 pixel) const;
};

struct SpriteInstance {
    const Sprite* sprite = nullptr;
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};    // negative x mirrors
    Color tint;
    int sortingLayer = 0;
    int order = 0;
};

struct WorldLine {
    Vec2 a, b;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor, endColor;
    int sortingLayer = 0;
    int order = 0;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner, y down
};

// A screen rectangle: the sprite stretched over it (or fitted, keeping its shape), or
// when there is no sprite a solid rectangle of the tint colour. The flips mirror the
// sprite about the rectangle's centre. A picture, when set, is drawn instead of the sprite
// the same way; it is shared so that a renderer can keep its texture while it lives.
struct ScreenImage {
    PixelRect rect;
    const Sprite* sprite = nullptr;
    Color tint;
    bool preserveAspect = false;
    bool flipX = false, flipY = false;
    std::shared_ptr<const Image> picture;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct ScreenText {
    PixelRect rect;  // the text is aligned inside it
    std::string text;
    float fontSize = 16;  // pixels
    Color color;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
};

class DrawList {
public:
    struct WorldEntry {
        int sortingLayer, order;
        std::uint32_t sequence;  // submission order, so equal keys keep their order
        bool line;
        std::uint32_t index;     // into sprites() or lines()
    };
    struct ScreenEntry {
        bool text;
        std::uint32_t index;  // into images() or texts()
    };

    Color clearColor{0.12f, 0.12f, 0.14f, 1};
    CameraView camera;

    void reset();
    void add(const SpriteInstance& s);
    void add(const WorldLine& l);
    void add(const ScreenImage& i);
    void add(ScreenText t);

    const std::vector<SpriteInstance>& sprites() const { return sprites_; }
    const std::vector<WorldLine>& lines() const { return lines_; }
    const std::vector<ScreenImage>& images() const { return images_; }
    const std::vector<ScreenText>& texts() const { return texts_; }
    std::span<const ScreenEntry> screen() const { return screen_; }

    // World items back to front: by sorting layer, then order, then submission.
    void sortWorld(std::vector<WorldEntry>& out) const;

private:
    std::vector<SpriteInstance> sprites_;
    std::vector<WorldLine> lines_;
    std::vector<WorldEntry> world_;
    std::vector<ScreenImage> images_;
    std::vector<ScreenText> texts_;
    std::vector<ScreenEntry> screen_;
};

// Builds the triangles of a draw list; one per renderer, reused every frame.
// Sprite meshes are built once per sprite and size on screen, in pixels but unrotated and
// unplaced, and only transformed each frame: tessellating (feathers, mitres, circles)
// costs far more than moving the vertices. A size is a step of about 2 % in each axis, so
// the one-pixel feather stays a pixel wide; meshes not drawn for a few seconds (after a
// zoom, say) are dropped.
class SpriteMeshCache {
public:
    // Appends `sprite` mapped by `toPixel` (no shear) and tinted to `out`.
    void append(const Sprite& sprite, const Affine2& toPixel, Color tint, Mesh& out);
    // Once per frame: forgets meshes that have not been drawn for a while.
    void endFrame();
    std::size_t size() const { return meshes_.size(); }
    std::size_t builds() const { return builds_; }  // meshes built so far

private:
    struct Key {
        const Sprite* sprite;
        int x, y;  // signed size steps of the two axes
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Mesh mesh;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> meshes_;
    Mesh scratch_;
    Tessellator build_{scratch_};
    std::uint64_t frame_ = 0;
    std::size_t builds_ = 0;
};

class FrameMesher {
public:
    // World sprites and lines in drawing order, for an output of width x height pixels
    // (the camera's own width and height are ignored: HiDPI outputs have more pixels).
    const Mesh& world(const DrawList& list, int width, int height);

    // Screen images, appended one at a time between text draws. `scale` maps the
    // list's pixels to output pixels.
    void beginScreen() { screen_.clear(); }
    void addScreenImage(const ScreenImage& image, float scale);
    const Mesh& screen() const { return screen_; }

    // Meshes each sprite afresh every frame instead of reusing its mesh: what drawing cost
    // before the cache, kept so a benchmark can set the two side by side.
    bool rebuildEveryFrame = false;
    const SpriteMeshCache& spriteMeshes() const { return cache_; }

private:
    Mesh world_, screen_;
    Tessellator worldTess_{world_}, screenTess_{screen_};
    SpriteMeshCache cache_;
    std::vector<DrawList::WorldEntry> order_;
};

}  // namespace sb
