#pragma once
// The pointer anchor: every frame it moves its rigid body by position to the pointer,
// held inside the world box, so that the physics drags whatever hangs from its hinge.
// The anchor follows the pointer whether or not anything is held.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;
class Camera;

class MouseHinge : public Component {
public:
    void update() override;

    static constexpr float kLeft = -25.18f, kRight = 25, kBottom = -5.7f, kTop = 17.76f;
    // The world point under the pointer's screen position at 100 units in front of the
    // camera (the drag pick moves the anchor there too).
    static Vec3 pointerWorld(const Camera& cam, Vec2 screen);

private:
    Vec3 s;  // the pointer's world position measured this frame
};

void registerMouseHinge(TypeRegistry& registry);

}  // namespace sb
