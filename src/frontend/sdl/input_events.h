#pragma once
// SDL events into the host's Input. SDL gives window points from the top-left, y down
// (and touches as 0..1 of the window); the host wants output pixels from the bottom-left,
// y up. On HiDPI screens the output (drawable) has more pixels than the window has
// points, so positions are scaled by drawable / window.
#include <cstdint>
#include <vector>

#include "host/input.h"
#include "host/math.h"

union SDL_Event;

namespace sb {

struct PixelMapping {
    int windowWidth = 1, windowHeight = 1;      // points
    int drawableWidth = 1, drawableHeight = 1;  // pixels

    Vec2 fromWindow(float x, float y) const;          // window points, top-left origin
    Vec2 fromNormalized(float nx, float ny) const;    // 0..1 of the window, top-left origin
};

class InputEvents {
public:
    // Applies one event to `input`. Mouse events that SDL makes up from touches are
    // ignored: the touches themselves drive the pointer. Key repeats are not presses.
    void apply(const SDL_Event& event, const PixelMapping& mapping, Input& input);

    // The window lost the focus: a held mouse button and every touch are let go, since
    // their ends will never arrive.
    void focusLost(Input& input);

private:
    int touchId(std::int64_t finger, bool create);
    void forget(std::int64_t finger);

    struct Finger {
        std::int64_t finger;
        int id;
    };
    std::vector<Finger> fingers_;
    int nextTouchId_ = 1;
    bool mouseHeld_ = false;
};

}  // namespace sb
