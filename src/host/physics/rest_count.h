#pragma once
// The rest rule's count of one body after a step (host/physics/rest.h), kept apart so that
// the write-back pass, which counts every body as it goes, has it inline.
#include <box2d/box2d.h>

#include <cmath>

#include "host/math.h"
#include "host/physics/rest.h"

namespace sb {

// Within the rest box around where the body's stillness began.
inline bool stayedPut(const b2Body& b, Vec2 from, float fromRadians) {
    constexpr float drift = RestRule::kDrift, turn = RestRule::kTurn * kDegToRad;
    const b2Vec2 d = b.GetPosition() - b2Vec2(from.x, from.y);
    return d.LengthSquared() <= drift * drift && std::fabs(b.GetAngle() - fromRadians) <= turn;
}

[[gnu::always_inline]] inline void RestRule::count(BodyState& s, int state, b2Body& b, float dt) {
    const bool awake = b.IsAwake() && b.IsEnabled() && b.GetType() != b2_staticBody;
    const bool restless =
        awake && (b.GetType() == b2_kinematicBody || b.IsBullet() || !b.IsSleepingAllowed() || s.pushed);
    if (!awake || restless || s.restTime < 0 || !stayedPut(b, s.restFrom, s.restFromAngle)) {
        // Asleep, working, touched, or moved: its half second starts afresh from here.
        s.restFrom = {b.GetPosition().x, b.GetPosition().y};
        s.restFromAngle = b.GetAngle();
        s.restTime = 0;
    } else {
        s.restTime += dt;
    }
    if (!looking_ || !awake) return;
    const int slot = static_cast<int>(members_.size());
    slots_[static_cast<std::size_t>(state)] = slot;
    members_.push_back({&b, state, slot, restless, s.restTime, 1});
}

}  // namespace sb
