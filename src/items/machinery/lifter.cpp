#include "items/machinery/lifter.h"

#include "host/object.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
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

void Lifter::start() {
    Object& platform = *object().child(0);
    level_ = platform.localPosition().xy();
    // A platform on a body of its own slides along the frame it belongs to, never into it.
    if (!platform.getComponent<RigidBody>()) return;
    for (Collider* mine : platform.getComponentsInChildren<Collider>(true))
        for (Component* c : object().components())
            if (auto* frame = dynamic_cast<Collider*>(c)) physics().ignoreCollision(*mine, *frame);
}

void Lifter::update() {
    Object& platform = *object().child(0);
    // Under way: up from below the top, or down from the top.
    if (go && downUp != on) {
        const bool arrived = on ? level_.y >= kTop : level_.y <= kBottom;
        if (arrived) {
            downUp = on;
            go = false;
        } else {
            level_.y += on ? kStep : -kStep;
        }
    }
    place(platform);
}

void Lifter::place(Object& platform) {
    if (auto* body = platform.getComponent<RigidBody>(); body && body->bodyType() == BodyType::Kinematic) {
        body->movePosition(object().transformPoint(level_));
        return;
    }
    const Vec3 at = platform.localPosition();
    if (at.x == level_.x && at.y == level_.y) return;
    platform.setLocalPosition(level_);
    // Colliders riding on the lift's body follow the platform, keeping their contacts.
    physics().rebuildColliders(platform);
}

void registerLifter(TypeRegistry& r) {
    r.add<Lifter>("Lifter").field("on", &Lifter::on).operation("Go", &Lifter::Go).operation("GoBack", &Lifter::GoBack);
}

}  // namespace sb
