#pragma once
// What the self-driving vehicles share: which way an object faces, and the push they add
// to their own rigid body once per rendered frame.
#include "host/math.h"

namespace sb {

class Component;
class Object;

// An object faces right when its horizontal local scale is above 0; mirrored (negative),
// or squeezed to exactly 0, it faces left.
bool facesRight(const Object& o);

// Adds `force` to the rigid body on the component's own object. A vehicle whose object
// has none simply goes nowhere: nothing is pushed and nothing is reported.
void pushOwnBody(const Component& driver, Vec2 force);

}  // namespace sb
