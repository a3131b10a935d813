/*
 * Holds the two halves of a tear, which stay separate: removing a hinge leaves the figure's flags
 * alone.
 */
#include "items/machines/tear.h"

#include "figures/stick.h"
#include "host/object.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"

namespace sb {

bool removeHinge(Object& part) {
    auto* hinge = part.getComponent<HingeJoint>();
    if (!hinge) return false;
    // The hinge outlives this call until the frame ends, so a repeat within the frame can find it
    // again.
    part.world().destroy(hinge);
    return true;
}

void markTorn(stick& figure) {
    figure.joint = false;
    figure.timer = true;
}

}  // namespace sb
