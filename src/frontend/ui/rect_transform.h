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
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The rectangle inside `parent` (pixels), with `unit` pixels per reference unit on
    // each axis. The object's local scale is applied by the layout, not here.
    ScreenRect resolve(const ScreenRect& parent, Vec2 unit) const;
};

// Where a UI object is on the screen now: its rectangle in pixels, resolved through the
// hierarchy up to its canvas. False for objects that are not shown: inactive, or not
// below an enabled canvas.
bool screenRectOf(const Object& object, ScreenRect& out);

}  // namespace sb
