#include "items/carriers/traka.h"

#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/carriers/figure_parts.h"

namespace sb {

void Traka::onTriggerStay(const Contact& contact) {
    // What has no body of its own (a switch, a picture) lies on the belt unmoved.
    auto* rb = contact.object->getComponent<RigidBody>();
    if (!rb) return;
    const float way = object().localScale().x > 0 ? -1.0f : 1.0f;
    rb->addForce({way * kPush, 0});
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
    require(part.getComponent<RigidBody>(), "rigid body on the carried part")->addForce({kPush, 0});
}

void registerTraka(TypeRegistry& r) { r.add<Traka>("Traka"); }

void registerTrakaFigures(TypeRegistry& r) { r.add<TrakaFigures>("traka"); }

}  // namespace sb
