#include "figures/bin.h"

#include <cmath>

#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "frontend/ui/rect_transform.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

namespace {
void grow(Object& o, float by) {
    Vec2 s = o.localScale();
    o.setLocalScale({s.x + by, s.y + by});
}
}  // namespace

void bin::onPointerEnter() {
    grow(object(), kGrow);
    over = true;
}

void bin::onPointerExit() {
    grow(object(), -kGrow);
    over = false;
}

void bin::onTriggerEnter(const Contact& contact) {
    if (!contact.object || contact.object->name() != "HingeCheckerCollider") return;
    display& d = findDisplay(world());
    Object* held = d.pressedInst.get();
    if (!held) return;
    world().destroy(held);  // its stickPress takes its father along
    require(d.mouseHinge->getComponent<HingeJoint>(), "hinge joint on the pointer anchor")->setConnectedBody(nullptr);
    d.pressedInst = nullptr;
    d.otherButtonsOff();
}

void bin::update() {
    ScreenRect rect;
    if (!screenRectOf(object(), rect)) return;
    const Camera& cam = *require(world().mainCamera(), "main camera");
    // Moved only when its picture moved: moving a body onto itself still wakes it.
    const Vec2 under = cam.screenToWorld(rect.center());
    if (distance(object().position(), under) > kStill) object().setPosition(under);
    auto* box = getComponent<BoxCollider>();
    if (!box) return;
    // The shape is built through the object's scale, which the layout already put into
    // the picture's rectangle.
    float unitsPerPixel = 2 * cam.orthographicSize / static_cast<float>(world().screen.height > 0 ? world().screen.height : 1);
    Vec2 scale = object().localScale();
    if (scale.x == 0 || scale.y == 0) return;
    Vec2 size{rect.w * unitsPerPixel / std::fabs(scale.x), rect.h * unitsPerPixel / std::fabs(scale.y)};
    Vec2 now = box->size();
    if (std::fabs(now.x - size.x) > 1e-4f || std::fabs(now.y - size.y) > 1e-4f) box->setSize(size);
}

void registerBin(TypeRegistry& r) { r.add<bin>("bin").field("over", &bin::over); }

}  // namespace sb
