/*
 * Maps a point index onto the line's two separate end fields.
 */
#include "frontend/render/line_renderer.h"

namespace sb {

void LineRenderer::setPosition(int index, Vec2 point) {
    if (index == 0) start = point;
    else if (index == 1) end = point;
}

}  // namespace sb
