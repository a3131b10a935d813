#pragma once
// Screen UI: a canvas covers the whole screen, and UI laid out in its reference units
// scales with the window. Objects below a canvas are UI objects; they are placed by
// RectTransforms (rect_transform.h) and drawn by Images and Texts (graphics.h).
#include "host/component.h"
#include "host/math.h"

namespace sb {

struct Screen;

class Canvas final : public Component {
public:
    // The screen size the UI was laid out for, in reference units.
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the width, 1 with the height, in between a blend of the two (as a
    // geometric mean, so that 0.5 treats a doubled width and a halved height alike).
    float matchWidthOrHeight = 1;
    // Canvases draw in this order (higher on top), equal orders in creation order.
    int sortingOrder = 0;

    // Pixels per reference unit on the given screen, or on the world's screen.
    float scaleFactor(const Screen& screen) const;
    float scaleFactor() const;

    // The world keeps the enabled canvases in a list, so the UI never searches for them.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace sb
