#include "items/spinning/ventilator.h"

#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "items/spinning/swing.h"

namespace sb {

void Ventilator::update() { swingScale(object(), kStep, turn, SwingEnds::AtEnds); }

void Ventilator2::onTriggerStay(const Contact& contact) {
    if (!prekidac) return;
    // Objects without a body (a switch, a picture) sit in the stream unmoved.
    if (auto* rb = contact.object->getComponent<RigidBody>()) rb->addForce(upDirection(object()) * kPush);
}

void registerVentilator(TypeRegistry& r) { r.add<Ventilator>("Ventilator"); }

void registerVentilator2(TypeRegistry& r) { r.add<Ventilator2>("Ventilator2").field("prekidac", &Ventilator2::prekidac); }

}  // namespace sb
