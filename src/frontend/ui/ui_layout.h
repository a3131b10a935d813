#pragma once
// The UI as one flat list, resolved to screen pixels: every active object below every
// enabled top-level canvas, in drawing order (back to front). Canvases go by sorting
// order, then creation order; inside a canvas the hierarchy is walked depth first in
// child order, so later siblings (and children) draw on top and take the pointer first.
// Drawing and pointer handling both read this list, so what is seen is what is hit.
#include <cstdint>
#include <vector>

#include "host/math.h"
#include "frontend/ui/rect_transform.h"

namespace sb {

class World;
class Object;
class Canvas;
class UiImage;
class Button;

// A negative local scale mirrors what an object shows, and everything below it, about
// the centre of its rectangle; the rectangle itself keeps its place and size. Mirrored
// children are placed (drawn and hit) where the mirror puts them.
struct UiNode {
    Object* object = nullptr;
    const Canvas* canvas = nullptr;  // the top-level canvas it belongs to
    ScreenRect rect;                 // pixels, bottom-left origin, y up
    Vec2 unit;                       // pixels per reference unit, local scales included
    bool flipX = false, flipY = false;  // its images are drawn mirrored on that axis
    Button* button = nullptr;           // the object's first Button, if it has one
    bool operator==(const UiNode&) const = default;
};

// Marks every object it reads as watched (Object::watchForUi).
void collectUi(const World& world, std::vector<UiNode>& out);

// The list kept from one frame to the next: laid out again only when something it was laid
// out from may have changed (World::uiRevision), the screen has another size, or a canvas
// has another order or scale (the few canvases are asked every time). The pointer and the
// drawing share one.
class UiLayout {
public:
    const std::vector<UiNode>& nodes(const World& world);

private:
    struct CanvasKey {
        const Canvas* canvas;
        int sortingOrder;
        float scale;
        bool operator==(const CanvasKey&) const = default;
    };
    bool current(const World& world);

    std::uint64_t revision_ = 0;  // the world's starts above it
    int width_ = 0, height_ = 0;
    std::vector<CanvasKey> canvases_, asked_;
    std::vector<UiNode> nodes_;
};

// True when the node takes the pointer: an enabled UiImage or UiText that is a raycast target,
// or an enabled Button that has no image or text of its own.
bool isRaycastTarget(const UiNode& node);

// The top-most raycast target under a screen point (pixels, bottom-left origin), or null.
const UiNode* uiNodeAt(const std::vector<UiNode>& nodes, Vec2 screen);

}  // namespace sb
