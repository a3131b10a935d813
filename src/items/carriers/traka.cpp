#include "items/carriers/traka.h"

#include <algorithm>

#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/carriers/figure_parts.h"

namespace sb {

namespace {

// Pushes `rb` along x, the way `way` (+1 or -1), with at most `push`: as hard as brings it
// to `speed` over the belt in the coming step.
void carry(const Component& belt, RigidBody& rb, float way, float push, float speed) {
    const RigidBody* own = belt.getComponent<RigidBody>();
    const float along = way * (rb.velocity().x - (own ? own->velocity().x : 0));
    if (along >= speed) return;
    const float needed = rb.mass() * (speed - along) / belt.world().time.fixedDeltaTime();
    rb.addForce({way * std::min(push, needed), 0});
}

}  // namespace

void Traka::onTriggerStay(const Contact& contact) {
    // What has no body of its own (a switch, a picture) lies on the belt unmoved.
    auto* rb = contact.object->getComponent<RigidBody>();
    if (!rb) return;
    carry(*this, *rb, object().localScale().x > 0 ? -1.0f : 1.0f, kPush, kSpeed);
}

// Placed mirrored, the belt still carries towards +x: its tread is turned back so that its
// arrows do not point the wrong way.
void TrakaFigures::start() {
    Object* tread = object().findChild("Tread");
    if (!tread) return;
    const Vec2 s = tread->localScale();
    if ((object().localScale().x < 0) != (s.x < 0)) tread->setLocalScale({-s.x, s.y});
}

void TrakaFigures::onTriggerStay(const Contact& contact) {
    Object& part = *contact.object;
    if (!isPartOfAFigure(part)) return;
    carry(*this, *require(part.getComponent<RigidBody>(), "rigid body on the carried part"), 1, kPush, kSpeed);
}

void registerTraka(TypeRegistry& r) { r.add<Traka>("Traka"); }

void registerTrakaFigures(TypeRegistry& r) { r.add<TrakaFigures>("traka"); }

}  // namespace sb
