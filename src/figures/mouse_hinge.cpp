#include "figures/mouse_hinge.h"

#include <algorithm>

#include "host/camera.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

namespace {
constexpr float kPointerDepth = 100;  // in front of the camera
}

Vec3 MouseHinge::pointerWorld(const Camera& cam, Vec2 screen) {
    Vec2 p = cam.screenToWorld(screen);
    return {p.x, p.y, cam.object().position3().z + kPointerDepth};
}

Vec3 MouseHinge::pointerNow() const {
    return pointerWorld(*require(world().mainCamera(), "main camera"), input().pointerPosition());
}

void MouseHinge::moveTo(Vec2 p) {
    require(getComponent<RigidBody>(), "rigid body on the pointer anchor")
        ->movePosition({std::clamp(p.x, kLeft, kRight), std::clamp(p.y, kBottom, kTop)});
}

void MouseHinge::fixedUpdate() {
    const Vec2 now = pointerNow().xy();
    // A press lands where it lands: a finger put down elsewhere did not travel there.
    if (!measured_ || input().pointerDown()) return moveTo(now);
    Vec2 move = now - s.xy();
    // A finger lifted off in a flick reports no motion in the frame it lifts in: the anchor
    // keeps the last frame's, so what it lets go of leaves at the pointer's speed instead of
    // being stopped by one last still step.
    if (input().pointerUp() && move == Vec2{}) move = lastMove_;
    moveTo(s.xy() + move * time().stepEndInFrame());
}

void MouseHinge::update() {
    const Vec3 now = pointerNow();
    lastMove_ = measured_ && !input().pointerDown() ? now.xy() - s.xy() : Vec2{};  // a press is no motion
    s = now;
    measured_ = true;
}

void registerMouseHinge(TypeRegistry& r) { r.add<MouseHinge>("MouseHinge"); }

}  // namespace sb
