/*
 * Keeps the costs of recent frames in a sliding window of about one second, and averages them into
 * a summary on request.
 */
#include "host/frame_profile.h"

#include "host/physics/physics.h"

namespace sb {

void FrameProfile::record(const FrameCost& cost) {
    recent_.push_back(cost);
    span_ += cost.realSeconds;
    // Keep exactly the frames that end inside the last second.
    while (recent_.size() > 1 && span_ - recent_.front().realSeconds >= 1.0 - 1e-9) {
        // A frame leaves once the others cover a second without it: with 0.25 s frames, the fifth
        // brings the span to 1.25 and drops the first. The newest always stays, however long it
        // took.
        span_ -= recent_.front().realSeconds;
        recent_.pop_front();
    }
}

FrameProfileSummary FrameProfile::lastSecond(const Physics& physics) const {
    FrameProfileSummary s;
    s.frames = static_cast<int>(recent_.size());
    for (const FrameCost& c : recent_) {
        s.physicsMs += c.physicsMs;
        s.gameMs += c.gameMs;
        s.drawMs += c.drawMs;
    }
    if (s.frames > 0) {
        s.physicsMs /= s.frames;
        s.gameMs /= s.frames;
        s.drawMs /= s.frames;
    }
    // Divides by the time the frames really span, which may be under a second just after the
    // start.
    s.fps = span_ > 0 ? s.frames / span_ : 0;
    s.bodies = physics.bodyCount();
    s.contacts = physics.touchingContactCount();
    return s;
}

nlohmann::json performanceJson(const FrameProfileSummary& s) {
    return {{"frames", s.frames},
            {"fps", s.fps},
            {"bodies", s.bodies},
            {"contacts", s.contacts}};
}

}  // namespace sb
