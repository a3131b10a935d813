#pragma once
// What the last second of frames cost, split into the physics step, the game layer (the
// host and every behaviour) and drawing, in milliseconds of wall-clock time, with the
// physics' body and contact counts. The F3 overlay shows it and the state dump carries it.
// These are the only wall-clock readings in the host: they are for people reading them,
// nothing in play ever sees them, so a run stays repeatable.
#include <cstddef>
#include <deque>

#include <nlohmann/json.hpp>

namespace sb {

class Physics;

struct FrameCost {
    float realSeconds = 0;  // the frame's length as the front end measured it
    double physicsMs = 0;   // b2World::Step, by Box2D's own timer, over the frame's steps
    double gameMs = 0;      // the rest of World::frame before drawing
    double drawMs = 0;      // the draw hook: draw-list fill, meshing and rendering
};

struct FrameProfileSummary {
    int frames = 0;        // in the last second of real time
    double fps = 0;        // frames a second over that second
    double physicsMs = 0;  // means per frame over that second
    double gameMs = 0;
    double drawMs = 0;
    std::size_t bodies = 0;
    std::size_t contacts = 0;  // pairs touching now
};

class FrameProfile {
public:
    void record(const FrameCost& cost);
    FrameProfileSummary lastSecond(const Physics& physics) const;

private:
    std::deque<FrameCost> recent_;
    double span_ = 0;  // real seconds in recent_
};

// The summary as the state dump writes it under "performance": the frame count, the frame
// rate (from the frame lengths the front end gave, 60 in a headless run) and the body and
// contact counts. The milliseconds stay out: they differ from run to run, and a dump is
// repeatable (see docs/SCRIPT.md).
nlohmann::json performanceJson(const FrameProfileSummary& s);

}  // namespace sb
