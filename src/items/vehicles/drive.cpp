/*
 * Reads an object's facing and applies a vehicle's push.
 */
#include "items/vehicles/drive.h"

#include "host/component.h"
#include "host/object.h"
#include "host/physics/rigidbody.h"

namespace sb {

// The local scale ignores a mirrored parent.
bool facesRight(const Object& o) { return o.localScale().x > 0; }

void pushOwnBody(const Component& driver, Vec2 force) {
    if (auto* rb = driver.getComponent<RigidBody>()) rb->addForce(force);
}

}  // namespace sb
