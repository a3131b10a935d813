#pragma once
// Where objects are drawn this frame. Physics moves bodies in fixed steps; drawing
// places each body `alpha` of the way between its last two steps (Time's
// interpolationAlpha) and moves everything below it along, so motion looks smooth at
// any frame rate and time scale. Objects on no body are drawn where they are.
#include "host/affine.h"

namespace sb {

class Object;
class World;
struct TypeInfo;

class DrawPoser {
public:
    explicit DrawPoser(const World& world);
    DrawPoser(const World& world, float alpha);

    // World transform as drawn: the nearest object carrying a rigid body (the object
    // itself or an ancestor) stands at its interpolated pose, and objects turned about
    // their x or y axis (rotationX, rotationY) are squeezed by the angle's cosine.
    Affine2 transform(const Object& object) const;

private:
    float alpha_;
    const TypeInfo* bodyType_;  // compared by address: no dynamic_cast per object
};

}  // namespace sb
