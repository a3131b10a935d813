#pragma once
// Continuous collision for projectiles only. Box2D's own continuous pass runs a time of
// impact for every dynamic body against the room, which costs most of a busy step while
// the walls are thick enough that ordinary bodies cannot pass them in one step. So the
// world steps discretely, and the bodies marked as projectiles (bullets, shells) are swept
// here: a body that would have passed through something during the step is put back at
// the moment it first touched it, and the next step's discrete contact does the rest.
#include <vector>

class b2Body;
class b2ContactFilter;

namespace sb {

class RigidBody;

class ProjectileSweep {
public:
    // Before the step: where each projectile starts.
    void begin(const std::vector<RigidBody*>& projectiles);
    // After the step: each projectile that crossed a fixture it may collide with (by
    // `filter`) is moved back to its first touch. Returns how many were moved.
    int end(b2ContactFilter& filter);

private:
    struct Start {
        b2Body* body;
        float cx, cy, angle;
    };
    std::vector<Start> starts_;
};

}  // namespace sb
