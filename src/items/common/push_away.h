#pragma once
// A push on a body part away from the item that struck it. The direction is normalised
// with the depth included, as the items that push this way always have: a part at another
// depth than the item is pushed less hard in the plane.
namespace sb {

class Object;

// Adds `force` along the unit vector from `from` to `part` to the rigid body on `part` (a
// fault when it has none). Nothing when the two sit at the same point.
void pushAwayFrom(const Object& from, Object& part, float force);

}  // namespace sb
