#pragma once
// The creatures hurt a standing figure by touching it: the bugs with their feelers, the
// robot with its arms. Both look the touched collider up the same way.
#include "host/physics/contact.h"

namespace sb {

class stick;

// The figure owning the touched body part when it is standing; null for anything else
// (a limp figure, a box, the room).
stick* standingFigureTouched(const Contact& contact);

}  // namespace sb
