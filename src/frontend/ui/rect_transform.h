#pragma once
// The anchored rectangle of a UI object inside its parent's rectangle (the canvas's is
// the whole screen). Anchors are fractions of the parent; the offsets are in the
// canvas's reference units:
//   anchors    anchorMin..anchorMax span part of the parent (equal anchors: a point);
//   size       the anchors' span plus sizeDelta;
//   position   the pivot sits anchoredPosition away from the anchors' point at the
//              pivot's fraction (the anchor point itself when the anchors are equal).
// A bottom-right button 200x80 with a 20-unit margin: anchors (1,0), pivot (1,0),
// anchoredPosition (-20, 20), sizeDelta (200, 80).
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

// Screen pixels, bottom-left origin, y up (like Input and Camera).
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const ScreenRect&) const = default;
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Each tells the world when the value changes, so the UI is laid out again.
    void setAnchorMin(Vec2 v) { change(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { change(anchorMax_, v); }
    void setPivot(Vec2 v) { change(pivot_, v); }
    void setAnchoredPosition(Vec2 v) { change(anchoredPosition_, v); }
    void setSizeDelta(Vec2 v) { change(sizeDelta_, v); }

    // The rectangle inside `parent` (pixels), with `unit` pixels per reference unit on
    // each axis. The object's local scale is applied by the layout, not here.
    ScreenRect resolve(const ScreenRect& parent, Vec2 unit) const;

private:
    friend void registerFrontendTypes(TypeRegistry&);
    void change(Vec2& field, Vec2 v);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

// Where a UI object is on the screen now: its rectangle in pixels, resolved through the
// hierarchy up to its canvas. False for objects that are not shown: inactive, or not
// below an enabled canvas.
bool screenRectOf(const Object& object, ScreenRect& out);

}  // namespace sb
