/*
 * Fills the draw list for one frame: world drawables first, then the registered screen layers in
 * ascending order. `fillWorld` resets the list, sets up the camera and adds the enabled sprites
 * and lines, leaving out those outside the view when culling is on. One `DrawPoser` places the
 * camera and the drawables, so they share the same interpolation. Layers added or removed are
 * queued and take effect at the start of the next `fill`.
 */
#include "frontend/render/frame_drawer.h"

#include <algorithm>
#include <cmath>

#include "host/camera.h"
#include "frontend/render/draw_pose.h"
#include "frontend/render/line_renderer.h"
#include "frontend/render/sprite_renderer.h"
#include "host/world.h"

namespace sb {

namespace {

// Position, rotation and scale of an affine map without shear; a mirror goes to x.
void decompose(const Affine2& m, SpriteInstance& out) {
    const float sx = m.ax.length();
    const float det = m.determinant();
    // A negative determinant means a mirror. Scale (-2, 3) without rotation gives determinant -6,
    // so the x axis is turned back before the angle is taken, giving rotation 0 and scale (-2, 3)
    // rather than a half turn.
    const float sign = det < 0 ? -1.0f : 1.0f;
    out.position = m.t;
    out.rotation = sx > 0 ? std::atan2(sign * m.ax.y, sign * m.ax.x) * kRadToDeg : 0.0f;
    // Without shear the determinant's size is the product of both axis lengths, so dividing by the
    // x length leaves the y length. A zero x length yields zero for both.
    out.scale = {sign * sx, sx > 0 ? std::abs(det) / sx : 0.0f};
}

// The world rectangle the camera sees, widened a little: a sprite's rim reaches past its
// bounds.
struct View {
    Vec2 min, max;
    bool misses(Vec2 lo, Vec2 hi) const { return hi.x < min.x || hi.y < min.y || lo.x > max.x || lo.y > max.y; }
};

bool outside(const Sprite& sprite, const Affine2& m, const View& view) {
    const Bounds& b = sprite.bounds;
    const Vec2 c[4] = {m.apply(b.min), m.apply({b.max.x, b.min.y}), m.apply(b.max), m.apply({b.min.x, b.max.y})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    return view.misses(lo, hi);
}

void addSprite(const SpriteRenderer& r, const DrawPoser& poser, const View* view, DrawList& list) {
    if (!r.sprite.sprite) return;
    Affine2 m = poser.transform(r.object());
    // Negating the x axis mirrors about the object's own origin, as the translation is untouched.
    // It is done before the culling test because it moves the bounds of a sprite that is not
    // centred.
    if (r.flipX) m.ax = -m.ax;
    if (view && outside(*r.sprite.sprite, m, *view)) return;
    SpriteInstance s;
    s.sprite = r.sprite.sprite;
    decompose(m, s);
    s.tint = r.color;
    s.sortingLayer = static_cast<int>(r.sortingLayer);
    s.order = r.order;
    list.add(s);
}

Vec2 linePoint(Vec2 point, const ObjectRef& attached, const DrawPoser& poser, const Affine2* own) {
    // An attached object takes precedence: the point is then in that object's space, whatever
    // `useWorldSpace` says. A null `own` means the point is already in world units.
    if (const Object* o = attached.get()) return poser.transform(*o).apply(point);
    return own ? own->apply(point) : point;
}

void addLine(const LineRenderer& r, const DrawPoser& poser, const View* view, DrawList& list) {
    Affine2 own;
    const bool local = !r.useWorldSpace;
    if (local) own = poser.transform(r.object());
    WorldLine l;
    l.a = linePoint(r.start, r.startObject, poser, local ? &own : nullptr);
    l.b = linePoint(r.end, r.endObject, poser, local ? &own : nullptr);
    // The box around two end points has no thickness when the line is level or upright, so it is
    // widened by the larger end width before the test.
    const float reach = std::max(r.startWidth, r.endWidth);
    if (view && view->misses(Vec2{std::min(l.a.x, l.b.x), std::min(l.a.y, l.b.y)} - Vec2{reach, reach},
                             Vec2{std::max(l.a.x, l.b.x), std::max(l.a.y, l.b.y)} + Vec2{reach, reach}))
        return;
    l.startWidth = r.startWidth;
    l.endWidth = r.endWidth;
    l.startColor = r.startColor;
    l.endColor = r.endColor;
    l.sortingLayer = static_cast<int>(r.sortingLayer);
    l.order = r.order;
    list.add(l);
}

}  // namespace

void fillWorld(World& world, DrawList& list, Culling culling) {
    // Done before the camera check, so a world without a camera does not keep last frame's items.
    list.reset();
    const DrawPoser poser(world);
    Camera* camera = world.mainCamera();
    if (!camera) {
        list.camera = {{0, 0}, 5, world.screen.width, world.screen.height};
        return;  // no view of the world: only the screen layers draw
    }
    list.clearColor = camera->backgroundColor;
    list.camera = {poser.transform(camera->object()).t, camera->orthographicSize, world.screen.width,
                   world.screen.height};
    // What lies wholly outside the view is not drawn at all.
    constexpr float kMarginPixels = 4;
    const CameraView& cam = list.camera;
    const float ppu = cam.pixelsPerUnit();
    // For a 2000 x 1000 screen and size 5, a unit is 100 pixels and the margin 0.04 units, so the
    // half extents are 10.04 and 5.04. The floor avoids dividing by zero when there is no scale.
    const Vec2 half{cam.size * cam.aspect() + kMarginPixels / std::max(ppu, 1e-6f),
                    cam.size + kMarginPixels / std::max(ppu, 1e-6f)};
    const View view{cam.position - half, cam.position + half};
    // A null view turns culling off in the helpers; with no scale the rectangle would mean
    // nothing.
    const View* cull = culling == Culling::Offscreen && ppu > 0 ? &view : nullptr;
    for (Component* c : world.drawables()) {
        if (!c->isActiveAndEnabled() || c->pendingRemoval()) continue;
        // The cast is unchecked, so the world's list must hold nothing but `Drawable` components.
        const auto& d = static_cast<const Drawable&>(*c);
        switch (d.drawKind()) {
            case Drawable::Kind::Sprite: addSprite(static_cast<const SpriteRenderer&>(d), poser, cull, list); break;
            case Drawable::Kind::Line: addLine(static_cast<const LineRenderer&>(d), poser, cull, list); break;
        }
    }
}

FrameDrawer::LayerId FrameDrawer::addScreenLayer(ScreenLayer layer, int order) {
    const LayerId id = nextId_++;
    added_.push_back(Layer{id, order, std::move(layer)});
    return id;
}

// A layer still waiting in `added_` is dropped at once, while one already in `layers_` stays until
// the next `fill`. A layer can thus remove itself while drawing without disturbing the loop over
// `layers_`.
void FrameDrawer::removeScreenLayer(LayerId id) {
    std::erase_if(added_, [id](const Layer& l) { return l.id == id; });
    removed_.push_back(id);
}

void FrameDrawer::applyChanges() {
    for (LayerId id : removed_) std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
    removed_.clear();
    for (Layer& l : added_) {
        // `upper_bound` puts a new layer after those of equal order, so they draw in the order
        // they were added: among 0, 10, 10 a new 10 goes last and a 5 goes second.
        auto at = std::upper_bound(layers_.begin(), layers_.end(), l.order,
                                   [](int o, const Layer& x) { return o < x.order; });
        layers_.insert(at, std::move(l));
    }
    added_.clear();
}

void FrameDrawer::fill(World& world, DrawList& list) {
    applyChanges();
    // Must come before the layers draw, because it clears the screen items as well as the world's.
    fillWorld(world, list);
    for (const Layer& l : layers_)
        if (l.draw) l.draw(world, list);
}

}  // namespace sb
