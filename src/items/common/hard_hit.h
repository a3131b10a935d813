#pragma once
// How hard a thrown or falling thing hits, told by its own velocity as the contact began,
// and what a hit hard enough does to a standing figure. Bottles, heavy objects and plates
// all knock figures out by this one rule.
#include "host/math.h"

namespace sb {

class Object;

struct HitSpeeds {
    float vertical, horizontal;
    // Faster than `vertical` up or down, or faster than `horizontal` across.
    bool exceededBy(Vec2 velocity) const;
};

// What knocks a standing figure out.
constexpr HitSpeeds kKnockOutHit{5, 7};

// The figure owning the body part `part`, if it stands, cries (pitched to the time scale)
// and goes limp. Returns whether it did; a limp figure is left as it is.
bool knockOutStanding(const Object& part);

}  // namespace sb
