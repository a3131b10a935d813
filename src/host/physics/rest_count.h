#pragma once
// The rest rule's count of one body after a step (host/physics/rest.h), kept apart so that
// the write-back pass, which counts every body as it goes, has it inline.
#include <box2d/box2d.h>

#include <cmath>

#include "host/math.h"
#include "host/physics/rest.h"
#include "host/physics/rigidbody.h"

namespace sb {

// Within the rest box around where the body's stillness began.
inline bool stayedPut(const b2Body& b, Vec2 from, float fromRadians) {
    constexpr float drift = RestRule::kDrift, turn = RestRule::kTurn * kDegToRad;
    const b2Vec2 d = b.GetPosition() - b2Vec2(from.x, from.y);
    return d.LengthSquared() <= drift * drift && std::fabs(b.GetAngle() - fromRadians) <= turn;
}

[[gnu::always_inline]] inline void RestRule::count(RigidBody& rb, float dt) {
    b2Body* b = rb.body_;
    const bool awake = b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
    const bool restless =
        awake && (b->GetType() == b2_kinematicBody || b->IsBullet() || !b->IsSleepingAllowed() || rb.pushed_);
    if (!awake || restless || rb.restTime_ < 0 || !stayedPut(*b, rb.restFrom_, rb.restFromAngle_)) {
        // Asleep, working, touched, or moved: its half second starts afresh from here.
        rb.restFrom_ = {b->GetPosition().x, b->GetPosition().y};
        rb.restFromAngle_ = b->GetAngle();
        rb.restTime_ = 0;
    } else {
        rb.restTime_ += dt;
    }
    if (!looking_) return;
    rb.restSlot_ = -1;
    if (!awake) return;
    rb.restSlot_ = static_cast<int>(members_.size());
    members_.push_back({b, &rb, rb.restSlot_, restless, rb.restTime_, 0});
}

}  // namespace sb
