#include "host/physics/rest.h"

#include <box2d/box2d.h>

#include <algorithm>


namespace sb {

// A motor that turns (a wheel, a fan) works however still its bodies are, and so does one
// strong enough to hold a body up (a standing figure's joints, 30 and more): those sleep
// by Box2D's own rule. What is left is a weak one at speed 0 that only stiffens its
// hinge, as a limp figure's arms have (1.5): it pushes nothing once nothing moves.
bool RestRule::working(const b2Joint& j) {
    constexpr float holding = 10;  // torque
    if (j.GetType() != e_revoluteJoint) return false;
    const auto& hinge = static_cast<const b2RevoluteJoint&>(j);
    return hinge.IsMotorEnabled() && hinge.GetMaxMotorTorque() > 0 &&
           (hinge.GetMotorSpeed() != 0 || hinge.GetMaxMotorTorque() >= holding);
}

void RestRule::look(const std::vector<Link>& links, std::vector<BodyState>& states) {
    if (++steps_ % kLookEvery != 0) return;
    join(links);
    sleepRested(states);
}

void RestRule::beginTouch(int a, int b, int& place) {
    place = static_cast<int>(touches_.size());
    touches_.push_back({a, b, &place});
}

void RestRule::endTouch(int& place) {
    if (place < 0) return;
    Touch& gone = touches_[static_cast<std::size_t>(place)];
    gone = touches_.back();
    *gone.place = place;
    touches_.pop_back();
    place = -1;
}

// Islands as Box2D forms them: touching solid contacts and joints, never through a static
// body. Only awake bodies that are not static have a slot (count): islands do not reach
// across the room through a wall, and a sleeping neighbour (slot -1) cannot touch an awake
// body after a step, since Box2D would have woken it into the island. Every contact is
// enabled (nothing here turns one off before the solver), and the touches and the links
// name each pair once.
void RestRule::join(const std::vector<Link>& links) {
    auto slotOf = [&](int state) { return state >= 0 ? slots_[static_cast<std::size_t>(state)] : -1; };
    for (const Touch& t : touches_) {
        const int a = slotOf(t.a), b = slotOf(t.b);
        if (a >= 0 && b >= 0) unite(a, b);
    }
    for (const Link& l : links) {
        const int a = slotOf(l.a), b = slotOf(l.b);
        if (a < 0 && b < 0) continue;
        if (l.working)
            for (int end : {a, b})
                if (end >= 0) members_[static_cast<std::size_t>(end)].restless = true;
        if (a >= 0 && b >= 0) unite(a, b);
    }
}

void RestRule::sleepRested(std::vector<BodyState>& states) {
    largestIsland_ = 0;
    // Each member is pointed straight at its island's root, which gathers the island.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        m.parent = root(static_cast<int>(i));
        Member& r = members_[static_cast<std::size_t>(m.parent)];
        r.restless |= m.restless;
        r.restTime = std::min(r.restTime, m.restTime);
        largestIsland_ = std::max(largestIsland_, r.size);
    }
    for (Member& m : members_) {
        const Member& r = members_[static_cast<std::size_t>(m.parent)];
        // A working island's bodies are not resting.
        if (r.restless) states[static_cast<std::size_t>(m.state)].restTime = -1;
        if (r.restless || r.restTime < kTimeToRest) continue;
        m.body->SetAwake(false);  // also clears its velocities and forces
    }
}

int RestRule::root(int i) {
    while (members_[static_cast<std::size_t>(i)].parent != i) {
        int& parent = members_[static_cast<std::size_t>(i)].parent;
        parent = members_[static_cast<std::size_t>(parent)].parent;  // halve the path
        i = parent;
    }
    return i;
}

// The smaller island goes under the larger, so paths stay short; of two the same size,
// the one with the larger root slot goes under: the same run gives the same roots.
void RestRule::unite(int a, int b) {
    a = root(a);
    b = root(b);
    if (a == b) return;
    Member &ra = members_[static_cast<std::size_t>(a)], &rb = members_[static_cast<std::size_t>(b)];
    if (ra.size < rb.size || (ra.size == rb.size && b < a)) {
        rb.size += ra.size;
        ra.parent = b;
    } else {
        ra.size += rb.size;
        rb.parent = a;
    }
}

}  // namespace sb
