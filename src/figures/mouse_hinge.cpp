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

void MouseHinge::update() {
    const Camera& cam = *require(world().mainCamera(), "main camera");
    s = pointerWorld(cam, input().pointerPosition());
    require(getComponent<RigidBody>(), "rigid body on the pointer anchor")
        ->movePosition({std::clamp(s.x, kLeft, kRight), std::clamp(s.y, kBottom, kTop)});
}

void registerMouseHinge(TypeRegistry& r) { r.add<MouseHinge>("MouseHinge"); }

}  // namespace sb
