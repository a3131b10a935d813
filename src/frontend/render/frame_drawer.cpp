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
    const float sign = det < 0 ? -1.0f : 1.0f;
    out.position = m.t;
    out.rotation = sx > 0 ? std::atan2(sign * m.ax.y, sign * m.ax.x) * kRadToDeg : 0.0f;
    out.scale = {sign * sx, sx > 0 ? std::abs(det) / sx : 0.0f};
}

void addSprite(const SpriteRenderer& r, const DrawPoser& poser, DrawList& list) {
    if (!r.sprite.sprite) return;
    Affine2 m = poser.transform(r.object());
    if (r.flipX) m.ax = -m.ax;
    SpriteInstance s;
    s.sprite = r.sprite.sprite;
    decompose(m, s);
    s.tint = r.color;
    s.sortingLayer = static_cast<int>(r.sortingLayer);
    s.order = r.order;
    list.add(s);
}

Vec2 linePoint(Vec2 point, const ObjectRef& attached, const DrawPoser& poser, const Affine2* own) {
    if (const Object* o = attached.get()) return poser.transform(*o).apply(point);
    return own ? own->apply(point) : point;
}

void addLine(const LineRenderer& r, const DrawPoser& poser, DrawList& list) {
    Affine2 own;
    const bool local = !r.useWorldSpace;
    if (local) own = poser.transform(r.object());
    WorldLine l;
    l.a = linePoint(r.start, r.startObject, poser, local ? &own : nullptr);
    l.b = linePoint(r.end, r.endObject, poser, local ? &own : nullptr);
    l.startWidth = r.startWidth;
    l.endWidth = r.endWidth;
    l.startColor = r.startColor;
    l.endColor = r.endColor;
    l.sortingLayer = static_cast<int>(r.sortingLayer);
    l.order = r.order;
    list.add(l);
}

}  // namespace

void fillWorld(World& world, DrawList& list) {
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
    for (Component* c : world.drawables()) {
        if (!c->isActiveAndEnabled() || c->pendingRemoval()) continue;
        const auto& d = static_cast<const Drawable&>(*c);
        switch (d.drawKind()) {
            case Drawable::Kind::Sprite: addSprite(static_cast<const SpriteRenderer&>(d), poser, list); break;
            case Drawable::Kind::Line: addLine(static_cast<const LineRenderer&>(d), poser, list); break;
        }
    }
}

FrameDrawer::LayerId FrameDrawer::addScreenLayer(ScreenLayer layer, int order) {
    const LayerId id = nextId_++;
    added_.push_back(Layer{id, order, std::move(layer)});
    return id;
}

void FrameDrawer::removeScreenLayer(LayerId id) {
    std::erase_if(added_, [id](const Layer& l) { return l.id == id; });
    removed_.push_back(id);
}

void FrameDrawer::applyChanges() {
    for (LayerId id : removed_) std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
    removed_.clear();
    for (Layer& l : added_) {
        auto at = std::upper_bound(layers_.begin(), layers_.end(), l.order,
                                   [](int o, const Layer& x) { return o < x.order; });
        layers_.insert(at, std::move(l));
    }
    added_.clear();
}

void FrameDrawer::fill(World& world, DrawList& list) {
    applyChanges();
    fillWorld(world, list);
    for (const Layer& l : layers_)
        if (l.draw) l.draw(world, list);
}

}  // namespace sb
