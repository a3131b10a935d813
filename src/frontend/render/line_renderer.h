#pragma once
// A two-point line (ropes, beams, trails) with a width and a colour at each end.
//
// The points are world positions, or with `useWorldSpace` false, positions in the
// object's own space. A point whose `startObject` / `endObject` is set is instead a
// position in that object's space: the line then follows the two objects as drawing
// sees them (interpolated between physics steps), so a rope stays fixed to its ends
// in slow motion without anyone rewriting its points every frame.
#include "host/handle.h"
#include "host/math.h"
#include "frontend/render/drawable.h"
#include "frontend/render/sorting_layer.h"

namespace sb {

class LineRenderer final : public Drawable {
public:
    LineRenderer() : Drawable(Kind::Line) {}

    Vec2 start, end;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor, endColor;
    SortingLayer sortingLayer = SortingLayer::Items;
    int order = 0;
    ObjectRef startObject, endObject;          // optional: the point moves with this object

    // Point 0 is the start, point 1 the end; other indices are ignored.
    void setPosition(int index, Vec2 point);
    Vec2 getPosition(int index) const { return index == 1 ? end : start; }
};

}  // namespace sb
