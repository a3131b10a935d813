/*
 * Converts points between screen pixels and world units around the camera object's position, and
 * tells the world when the camera is switched on or off.
 */
#include "host/camera.h"

#include "host/world.h"

namespace sb {

void Camera::onEnable() { world().cameraEnabled(*this, true); }
void Camera::onDisable() { world().cameraEnabled(*this, false); }

float Camera::aspect() const { return world().screen.aspect(); }

Vec2 Camera::screenToWorld(Vec2 px) const {
    const Screen& s = world().screen;
    // The height sets the scale for both axes: with orthographicSize 5 and 500 pixels, a pixel is
    // 0.02 units. A height of zero or less counts as 1.
    float unitsPerPixel = 2 * orthographicSize / static_cast<float>(s.height > 0 ? s.height : 1);
    Vec2 c = object().position();
    return {c.x + (px.x - s.width * 0.5f) * unitsPerPixel, c.y + (px.y - s.height * 0.5f) * unitsPerPixel};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    const Screen& s = world().screen;
    float pixelsPerUnit = static_cast<float>(s.height) / (2 * orthographicSize);
    Vec2 c = object().position();
    return {(w.x - c.x) * pixelsPerUnit + s.width * 0.5f, (w.y - c.y) * pixelsPerUnit + s.height * 0.5f};
}

}  // namespace sb
