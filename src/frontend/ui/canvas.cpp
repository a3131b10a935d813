/*
 * Turns the screen's size into a canvas's pixels per reference unit, and keeps the world's list of
 * canvases in step as they switch on and off.
 */
#include "frontend/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/input.h"
#include "host/world.h"

namespace sb {

float Canvas::scaleFactor(const Screen& screen) const {
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screen.width <= 0 || screen.height <= 0)
        return 1;
    const float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    // Blending in log2 averages ratios: 3840x1080 against 1920x1080 gives 1 and 0, so match 0.5
    // yields 2^0.5, about 1.41.
    const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 1.0f, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::scaleFactor() const { return scaleFactor(world().screen); }

void Canvas::onEnable() { world().canvasEnabled(*this, true); }
void Canvas::onDisable() { world().canvasEnabled(*this, false); }

}  // namespace sb
