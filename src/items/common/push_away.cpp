#include "items/common/push_away.h"

#include <cmath>

#include "host/fault.h"
#include "host/object.h"
#include "host/physics/rigidbody.h"

namespace sb {

void pushAwayFrom(const Object& from, Object& part, float force) {
    const Vec3 to = part.position3(), at = from.position3();
    const Vec3 away{to.x - at.x, to.y - at.y, to.z - at.z};
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // At the same point there is no away; a zero vector made a unit one is not a number.
    if (length <= 0) return;
    require(part.getComponent<RigidBody>(), "rigid body on the body part")->addForce(away.xy() * (force / length));
}

}  // namespace sb
