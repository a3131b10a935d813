#pragma once
// What the spinning family shares: the up direction items blow and hurl along, and the
// picture swing that draws turning blades by narrowing and widening an object's
// horizontal scale in fixed steps per rendered frame.
#include "host/math.h"

namespace sb {

class Object;

// (-sin a, cos a) for the object's rotation a about the screen normal.
Vec2 upDirection(const Object& o);

// Where the swing turns round: at the ends themselves (-1 or less, 1 or more), or only
// once past them (below -1, above 1).
enum class SwingEnds { AtEnds, PastEnds };

// One frame of the swing: moves the horizontal scale by `step` towards -1 while
// `narrowing`, towards +1 otherwise, and turns round at the ends. The vertical scale
// stays as it is.
void swingScale(Object& o, float step, bool& narrowing, SwingEnds ends);

}  // namespace sb
