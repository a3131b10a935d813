#include "host/input.h"

#include <algorithm>

namespace sb {

void Input::beginFrame() {
    down_ = up_ = false;
    wheel_ = 0;
    keys_.clear();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void Input::touch(int id, Vec2 screen, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) {
        touches_.push_back({id, screen, phase});
    } else {
        it->position = screen;
        // A touch that began this frame and moved keeps Began, so nobody misses its start.
        if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
    }
    // The first touch also drives the primary pointer.
    if (touches_.front().id != id) return;
    if (phase == TouchPhase::Began) pressPointer(screen);
    else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) releasePointer(screen);
    else movePointer(screen);
}

}  // namespace sb
