/*
 * Collects one frame's sprites, lines, images and texts, then turns the world items and the screen
 * images into triangle meshes in output pixels. `add` stores an item in its typed list and a small
 * entry with its index in an ordering list. `FrameMesher::world` sorts those entries and writes
 * each item into one mesh in that order. Sprites normally pass through `SpriteMeshCache`, which
 * keeps meshes between frames, and `endFrame` ages them after the world pass. Screen images are
 * meshed separately, one call at a time.
 */
#include "frontend/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sb {

// With height 1000 and size 5, one unit is 100 pixels. For width 800 and a camera at the origin,
// world (1, 2) lands on pixel (500, 300).
Affine2 CameraView::worldToPixel() const {
    const float ppu = pixelsPerUnit();
    return {{ppu, 0}, {0, -ppu},
            {static_cast<float>(width) * 0.5f - position.x * ppu, static_cast<float>(height) * 0.5f + position.y * ppu}};
}

Vec2 CameraView::pixelToWorld(Vec2 pixel) const {
    const float ppu = pixelsPerUnit();
    // With no usable scale there is nothing to divide by, so every pixel maps to the camera's
    // position.
    if (ppu <= 0) return position;
    return {position.x + (pixel.x - static_cast<float>(width) * 0.5f) / ppu,
            position.y - (pixel.y - static_cast<float>(height) * 0.5f) / ppu};
}

void DrawList::reset() {
    sprites_.clear();
    lines_.clear();
    world_.clear();
    images_.clear();
    texts_.clear();
    screen_.clear();
}

void DrawList::add(const SpriteInstance& s) {
    // The index is read before the push below, when the list's size is still the slot the new item
    // will take. Swapping the two steps would make the entry point one past its item.
    world_.push_back({s.sortingLayer, s.order, static_cast<std::uint32_t>(world_.size()), false,
                      static_cast<std::uint32_t>(sprites_.size())});
    sprites_.push_back(s);
}

void DrawList::add(const WorldLine& l) {
    world_.push_back({l.sortingLayer, l.order, static_cast<std::uint32_t>(world_.size()), true,
                      static_cast<std::uint32_t>(lines_.size())});
    lines_.push_back(l);
}

void DrawList::add(const ScreenImage& i) {
    screen_.push_back({false, static_cast<std::uint32_t>(images_.size())});
    images_.push_back(i);
}

void DrawList::add(ScreenText t) {
    screen_.push_back({true, static_cast<std::uint32_t>(texts_.size())});
    texts_.push_back(std::move(t));
}

void DrawList::sortWorld(std::vector<WorldEntry>& out) const {
    out.assign(world_.begin(), world_.end());
    // `std::sort` may reorder equal elements, so the sequence number settles ties; without it,
    // overlapping sprites of equal order could swap places.
    std::sort(out.begin(), out.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

namespace {

// True when the sprite's bounds, mapped to pixels, miss the output entirely.
bool offscreen(const Sprite& sprite, const Affine2& m, float width, float height) {
    const Bounds& b = sprite.bounds;
    // Rotation can make any corner the outermost one, so all four are mapped before the pixel box
    // is taken.
    Vec2 corners[4] = {m.apply(b.min), m.apply({b.max.x, b.min.y}), m.apply(b.max), m.apply({b.min.x, b.max.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    constexpr float kMargin = 2;  // feather strips reach past the bounds
    return x1 < -kMargin || y1 < -kMargin || x0 > width + kMargin || y0 > height + kMargin;
}

// Mirrors pixels about the centre of `r` on the flipped axes (a fitted sprite sits
// centred in its rect, so it turns in place).
Affine2 mirrorAbout(const PixelRect& r, bool flipX, bool flipY) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // A flipped axis maps x to 2 * cx - x: for a rect from 10 to 30, cx is 20 and x = 10 goes to
    // 30.
    return {{flipX ? -1.0f : 1.0f, 0}, {0, flipY ? -1.0f : 1.0f}, {flipX ? 2 * cx : 0, flipY ? 2 * cy : 0}};
}

std::uint8_t channel(std::uint8_t c, float by) {
    // Clamping the factor to 0..1 keeps the product within 0..255, so the cast cannot wrap; 200 by
    // 0.5 gives 100.
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(c) * std::clamp(by, 0.0f, 1.0f)));
}
Rgba8 tintedBy(Rgba8 c, Color tint) {
    return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, tint.a)};
}

constexpr float kStepsPerOctave = 32;      // about 2 % a step
constexpr std::uint64_t kForgetAfter = 300;  // frames without a draw

// The signed step of an axis length `k` and the length the step stands for.
int sizeStep(float k) {
    const int step = static_cast<int>(std::lround(std::log2(std::max(std::fabs(k), 1e-6f)) * kStepsPerOctave));
    return k < 0 ? -step - 1 : step;  // keeps each sign's steps apart
}
float stepSize(int step) {
    const bool negative = step < 0;
    const float k = std::exp2(static_cast<float>(negative ? -step - 1 : step) / kStepsPerOctave);
    return negative ? -k : k;
}

}  // namespace

std::size_t SpriteMeshCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    h ^= std::hash<int>()(k.x) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.y) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

void SpriteMeshCache::append(const Sprite& sprite, const Affine2& m, Color tint, Mesh& out) {
    // m's linear part = (a rotation, or a rotation and a mirror) x diag(kx, ky); the mirror
    // goes to kx, so the part left over turns without flipping.
    const float kx = m.determinant() < 0 ? -m.ax.length() : m.ax.length(), ky = m.ay.length();
    // The key holds the sprite's address, not its contents, and leaves out rotation, position and
    // tint, so instances that differ only in those share one mesh.
    const Key key{&sprite, sizeStep(kx), sizeStep(ky)};
    Entry& e = meshes_[key];
    const float qx = stepSize(key.x), qy = stepSize(key.y);
    // Zero marks an entry that `operator[]` has just created. Uses are stamped as `frame_ + 1`, so
    // even one in frame 0 is not mistaken for new.
    if (e.lastUsed == 0) {
        scratch_.clear();
        // Built in white, so that one mesh serves all tints; the tint is multiplied in per vertex
        // below.
        build_.addSprite(sprite, Affine2{{qx, 0}, {0, qy}, {0, 0}}, Color{1, 1, 1, 1});
        e.mesh = scratch_;
        ++builds_;
    }
    e.lastUsed = frame_ + 1;
    // The cached mesh is diag(qx, qy) x sprite; m x diag(1/qx, 1/qy) takes it to the output.
    const Vec2 ax = m.ax * (1 / qx), ay = m.ay * (1 / qy);
    const bool tinted = !(tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1);
    const std::size_t base = out.vertices.size();
    out.vertices.resize(base + e.mesh.vertices.size());
    MeshVertex* v = out.vertices.data() + base;
    for (const MeshVertex& from : e.mesh.vertices) {
        v->x = ax.x * from.x + ay.x * from.y + m.t.x;
        v->y = ax.y * from.x + ay.y * from.y + m.t.y;
        v->color = tinted ? tintedBy(from.color, tint) : from.color;
        v->u = from.u;
        v->v = from.v;
        ++v;
    }
    const std::size_t first = out.indices.size();
    out.indices.resize(first + e.mesh.indices.size());
    int* to = out.indices.data() + first;
    const int offset = static_cast<int>(base);
    // Cached indices count from 0, so they are shifted by the vertices already in `out`: with 10
    // there, index 2 becomes 12.
    for (int i : e.mesh.indices) *to++ = i + offset;
}

void SpriteMeshCache::endFrame() {
    ++frame_;
    // The whole map is swept only on every 60th frame. A mesh last drawn in frame 0 is stamped 1,
    // survives the sweep at 300 (301 is not below 300) and goes at 360.
    if (frame_ % 60 != 0) return;
    std::erase_if(meshes_, [&](const auto& kv) { return kv.second.lastUsed + kForgetAfter < frame_; });
}

const Mesh& FrameMesher::world(const DrawList& list, int width, int height) {
    world_.clear();
    CameraView view = list.camera;
    view.width = width;
    view.height = height;
    const Affine2 toPixel = view.worldToPixel();
    const float ppu = view.pixelsPerUnit();
    // Without a valid scale the mesh stays empty, and the cache does not age, as `endFrame` is not
    // reached.
    if (ppu <= 0) return world_;

    list.sortWorld(order_);
    for (const DrawList::WorldEntry& e : order_) {
        if (e.line) {
            const WorldLine& l = list.lines()[e.index];
            Vec2 pts[2] = {toPixel.apply(l.a), toPixel.apply(l.b)};
            float widths[2] = {l.startWidth * ppu, l.endWidth * ppu};
            Rgba8 colors[2] = {toRgba8(l.startColor), toRgba8(l.endColor)};
            if (!finite(pts[0]) || !finite(pts[1])) continue;
            // Strokes go straight into `world_`, the same mesh that sprites are appended to, so
            // lines and sprites keep their sorted order.
            worldTess_.stroke(pts, false, LineCap::Butt, widths, colors);
            continue;
        }
        const SpriteInstance& s = list.sprites()[e.index];
        // Non-finite values are dropped here, before they can reach the size rounding in the cache
        // or spread into vertices.
        if (!s.sprite || !finite(s.position) || !finite(s.scale) || !finite(s.rotation)) continue;
        const Affine2 m = toPixel * Affine2::trs(s.position, s.rotation, s.scale);
        // Culling comes before the cache, so an unseen sprite neither builds a mesh nor renews the
        // one it has.
        if (offscreen(*s.sprite, m, static_cast<float>(width), static_cast<float>(height))) continue;
        if (rebuildEveryFrame) worldTess_.addSprite(*s.sprite, m, s.tint);
        else cache_.append(*s.sprite, m, s.tint, world_);
    }
    cache_.endFrame();
    return world_;
}

void FrameMesher::addScreenImage(const ScreenImage& image, float scale) {
    const PixelRect r{image.rect.x * scale, image.rect.y * scale, image.rect.w * scale, image.rect.h * scale};
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(r.w > 0) || !(r.h > 0)) return;
    if (!image.sprite) {
        Vec2 quad[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        screenTess_.fillConvex(quad, toRgba8(image.tint));
        return;
    }
    const Bounds& b = image.sprite->bounds;
    const Vec2 size = b.size();
    if (!(size.x > 0) || !(size.y > 0)) return;
    float sx = r.w / size.x, sy = r.h / size.y, ox = r.x, oy = r.y;
    if (image.preserveAspect) {
        // The smaller scale fits both axes. A 2 x 1 sprite in a 100 x 100 rect has scales 50 and
        // 100, takes 50, and is moved down 25 pixels to centre its 50-pixel height.
        float s = std::min(sx, sy);
        ox += (r.w - size.x * s) * 0.5f;
        oy += (r.h - size.y * s) * 0.5f;
        sx = sy = s;
    }
    // Sprite y is up, pixel y is down: the sprite's top edge goes to the rect's top.
    const Affine2 m{{sx, 0}, {0, -sy}, {ox - b.min.x * sx, oy + b.max.y * sy}};
    // The mirror is applied after the fit, in pixel space, because its centre is given in pixels.
    screenTess_.addSprite(*image.sprite, mirrorAbout(r, image.flipX, image.flipY) * m, image.tint);
}

}  // namespace sb
