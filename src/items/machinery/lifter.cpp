#include "items/machinery/lifter.h"

#include "host/object.h"
#include "host/physics/physics.h"
#include "host/reflect_builder.h"

namespace sb {

void Lifter::Go() {
    on = true;
    go = true;
}

void Lifter::GoBack() {
    on = false;
    go = true;
}

void Lifter::update() {
    if (!go || downUp == on) return;  // at rest, or sent down before it reached the top
    Object& platform = *object().child(0);
    const float y = platform.localPosition().y;
    if (on) {
        if (y < kTop) return move(platform, kStep);
        downUp = true;
    } else {
        if (y > kBottom) return move(platform, -kStep);
        downUp = false;
    }
    go = false;
}

void Lifter::move(Object& platform, float by) {
    const Vec3 at = platform.localPosition();
    platform.setLocalPosition(Vec2{at.x, at.y + by});
    // The platform's colliders ride on the lift's body: their shapes follow the platform,
    // keeping the contacts of what stands on it.
    physics().rebuildColliders(platform);
}

void registerLifter(TypeRegistry& r) {
    r.add<Lifter>("Lifter").field("on", &Lifter::on).operation("Go", &Lifter::Go).operation("GoBack", &Lifter::GoBack);
}

}  // namespace sb
