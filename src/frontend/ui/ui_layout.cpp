#include "frontend/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"

namespace sb {

void RectTransform::change(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    world().uiChanged();
}

ScreenRect RectTransform::resolve(const ScreenRect& parent, Vec2 unit) const {
    const Vec2 pmin = parent.min(), psize{parent.w, parent.h};
    const Vec2 aMin{pmin.x + anchorMin_.x * psize.x, pmin.y + anchorMin_.y * psize.y};
    const Vec2 aMax{pmin.x + anchorMax_.x * psize.x, pmin.y + anchorMax_.y * psize.y};
    const Vec2 span = aMax - aMin;
    const Vec2 size{std::max(0.0f, span.x + sizeDelta_.x * unit.x), std::max(0.0f, span.y + sizeDelta_.y * unit.y)};
    const Vec2 ref{aMin.x + span.x * pivot_.x, aMin.y + span.y * pivot_.y};
    const Vec2 at{ref.x + anchoredPosition_.x * unit.x, ref.y + anchoredPosition_.y * unit.y};
    return {at.x - pivot_.x * size.x, at.y - pivot_.y * size.y, size.x, size.y};
}

namespace {

// The mirrors of the objects above a node, composed: on each axis p -> sign * p + offset.
// A mirror about c is p -> 2c - p, so any chain of them stays of this form.
struct Mirror {
    Vec2 sign{1, 1}, offset{0, 0};

    ScreenRect apply(const ScreenRect& r) const {
        const float x0 = sign.x * r.x + offset.x, x1 = sign.x * (r.x + r.w) + offset.x;
        const float y0 = sign.y * r.y + offset.y, y1 = sign.y * (r.y + r.h) + offset.y;
        return {std::min(x0, x1), std::min(y0, y1), r.w, r.h};
    }
    // This mirror after one about the centre of `r` (layout pixels) on the flipped axes.
    Mirror about(const ScreenRect& r, bool x, bool y) const {
        Mirror m = *this;
        const Vec2 c = r.center();
        if (x) m.offset.x += m.sign.x * 2 * c.x, m.sign.x = -m.sign.x;
        if (y) m.offset.y += m.sign.y * 2 * c.y, m.sign.y = -m.sign.y;
        return m;
    }
};

// An object's rectangle inside its parent's (both before any mirror), with the size of
// its own local scale applied about its pivot; `unit` comes in as the parent's and goes
// out as the children's.
ScreenRect place(const Object& o, const ScreenRect& parent, Vec2& unit) {
    const RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) return parent;  // a plain object fills its parent
    ScreenRect r = rt->resolve(parent, unit);
    const Vec2 k{std::fabs(o.localScale().x), std::fabs(o.localScale().y)};
    if (k.x != 1 || k.y != 1) {
        const Vec2 pivot = rt->pivot();
        const Vec2 at{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
        r.w *= k.x;
        r.h *= k.y;
        r.x = at.x - pivot.x * r.w;
        r.y = at.y - pivot.y * r.h;
        unit = {unit.x * k.x, unit.y * k.y};
    }
    return r;
}

// Children are laid out in the parent's unmirrored rectangle, then the mirrors above them
// (and the parent's own) move them, so a mirrored panel keeps its inside in one piece.
void walk(const Object& o, const Canvas& canvas, const ScreenRect& parent, Vec2 unit, Mirror mirror,
          std::vector<UiNode>& out) {
    o.watchForUi();  // shown later, it must be laid out
    if (!o.activeInHierarchy()) return;
    const ScreenRect r = place(o, parent, unit);
    mirror = mirror.about(r, o.localScale().x < 0, o.localScale().y < 0);
    out.push_back({const_cast<Object*>(&o), &canvas, mirror.apply(r), unit, mirror.sign.x < 0, mirror.sign.y < 0,
                   o.getComponent<Button>()});
    for (const Object* child : o.children()) walk(*child, canvas, r, unit, mirror, out);
}

bool isTopLevel(const Canvas& c) {
    for (const Object* p = c.object().parent(); p; p = p->parent())
        if (const Canvas* above = p->getComponent<Canvas>(); above && above->enabled()) return false;
    return true;
}

std::vector<Canvas*> topLevelCanvases(const World& world) {
    std::vector<Canvas*> canvases;
    for (Component* c : world.canvases())
        if (auto* canvas = static_cast<Canvas*>(c); isTopLevel(*canvas)) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace

void collectUi(const World& world, std::vector<UiNode>& out) {
    out.clear();
    const ScreenRect screen{0, 0, static_cast<float>(world.screen.width), static_cast<float>(world.screen.height)};
    for (const Canvas* c : topLevelCanvases(world)) {
        const float s = c->scaleFactor(world.screen);
        // The canvas object itself covers the screen whatever its own rectangle says.
        const Object& root = c->object();
        root.watchForUi();
        out.push_back({const_cast<Object*>(&root), c, screen, {s, s}, false, false, root.getComponent<Button>()});
        for (const Object* child : root.children()) walk(*child, *c, screen, {s, s}, Mirror{}, out);
    }
}

bool UiLayout::current(const World& world) {
    asked_.clear();
    for (Component* c : world.canvases()) {
        const auto* canvas = static_cast<const Canvas*>(c);
        asked_.push_back({canvas, canvas->sortingOrder, canvas->scaleFactor(world.screen)});
    }
    const bool same = revision_ == world.uiRevision() && width_ == world.screen.width &&
                      height_ == world.screen.height && asked_ == canvases_;
    revision_ = world.uiRevision();
    width_ = world.screen.width;
    height_ = world.screen.height;
    canvases_.swap(asked_);
    return same;
}

const std::vector<UiNode>& UiLayout::nodes(const World& world) {
    if (!current(world)) collectUi(world, nodes_);
    return nodes_;
}

bool isRaycastTarget(const UiNode& node) {
    // A button is hit where its picture or text is; one with a graphic that is switched off
    // (a picture not loaded yet) is not there to be pressed. Only a button without any
    // graphic of its own takes the pointer by itself.
    bool hasGraphic = false, hasButton = false;
    for (const Component* c : node.object->components()) {
        if (c->pendingRemoval()) continue;
        const bool live = c->enabled();
        if (auto* image = componentAs<const UiImage>(c)) {
            hasGraphic = true;
            if (live && image->raycastTarget) return true;
        } else if (auto* text = componentAs<const UiText>(c)) {
            hasGraphic = true;
            if (live && text->raycastTarget) return true;
        } else if (live && componentAs<const Button>(c)) {
            hasButton = true;
        }
    }
    return hasButton && !hasGraphic;
}

const UiNode* uiNodeAt(const std::vector<UiNode>& nodes, Vec2 screen) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect.contains(screen) && isRaycastTarget(*it)) return &*it;
    return nullptr;
}

// The one rectangle collectUi would give this object, laid out down its own ancestors only.
bool screenRectOf(const Object& object, ScreenRect& out) {
    if (!object.activeInHierarchy()) return false;
    std::vector<const Object*> chain;  // from the object up to its top-level canvas
    chain.reserve(8);                  // deeper than most screens' layouts go
    const Canvas* canvas = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && isTopLevel(*c)) canvas = c;
        if (canvas) break;
    }
    if (!canvas) return false;
    const World& world = object.world();
    const float s = canvas->scaleFactor(world.screen);
    ScreenRect r{0, 0, static_cast<float>(world.screen.width), static_cast<float>(world.screen.height)};
    Vec2 unit{s, s};
    Mirror mirror;
    out = r;  // the canvas object itself covers the screen
    chain.pop_back();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        r = place(**it, r, unit);
        mirror = mirror.about(r, (*it)->localScale().x < 0, (*it)->localScale().y < 0);
        out = mirror.apply(r);
    }
    return true;
}

}  // namespace sb
