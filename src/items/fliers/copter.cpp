/*
 * Pushes the copter's rigid body on each frame its switch is on; without a body nothing happens.
 */
#include "items/fliers/copter.h"

#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"

namespace sb {

void Copter::update() {
    if (!prekidac) return;
    if (RigidBody* body = getComponent<RigidBody>()) body->addForce(kPush);
}

void registerCopter(TypeRegistry& r) { r.add<Copter>("Copter").field("prekidac", &Copter::prekidac); }

}  // namespace sb
