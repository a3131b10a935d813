#pragma once
// The pointer anchor: it moves its rigid body by position to the pointer, held inside the
// world box, so that the physics drags whatever hangs from its hinge. The anchor follows
// the pointer whether or not anything is held.
//
// The pointer is read once a frame and physics steps at its own rate (60 frames against
// 50 steps a second): each step the anchor goes to where the pointer was at that step's
// end, between last frame's reading and this one's. Moved once a frame instead, it would
// travel a frame's worth in most steps and two frames' in some, and a body let go would
// leave at whatever the last step gave it, most often well under the pointer's speed.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;
class Camera;

class MouseHinge final : public Component {
public:
    void fixedUpdate() override;
    void update() override;

    static constexpr float kLeft = -25.18f, kRight = 25, kBottom = -5.7f, kTop = 17.76f;
    // The world point under the pointer's screen position at 100 units in front of the
    // camera (the drag pick moves the anchor there too).
    static Vec3 pointerWorld(const Camera& cam, Vec2 screen);

private:
    Vec3 pointerNow() const;
    void moveTo(Vec2 p);

    Vec3 s;  // the pointer's world position measured this frame
    bool measured_ = false;  // s holds a reading of an earlier frame
    Vec2 lastMove_;          // how far the pointer moved in the frame s was read in
};

void registerMouseHinge(TypeRegistry& registry);

}  // namespace sb
