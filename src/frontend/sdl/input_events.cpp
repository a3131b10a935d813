/*
 * Translates SDL mouse, touch and key events into calls on Input, with positions converted from
 * SDL's top-left origin to drawable pixels with y up. Between events it remembers whether the left
 * button is held and which touch id each finger has. focusLost() uses that state and Input's own
 * touches to close whatever is still open.
 */
#include "frontend/sdl/input_events.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace sb {

Vec2 PixelMapping::fromWindow(float x, float y) const {
    // Window units and drawable pixels differ on high-density displays: with an 800x600 window
    // over 1600x1200 pixels, (100, 50) becomes (200, 1100). The floor of 1 avoids dividing by a
    // zero window size.
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {x * sx, static_cast<float>(drawableHeight) - y * sy};
}

Vec2 PixelMapping::fromNormalized(float nx, float ny) const {
    return {nx * static_cast<float>(drawableWidth), (1.0f - ny) * static_cast<float>(drawableHeight)};
}

namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

// Returns the finger's id, or 0 when it is unknown and `create` is false, so 0 must stay out of
// the ids handed out.
int InputEvents::touchId(std::int64_t finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.finger == finger) return f.id;
    if (!create) return 0;
    fingers_.push_back({finger, nextTouchId_});
    return nextTouchId_++;
}

void InputEvents::forget(std::int64_t finger) {
    std::erase_if(fingers_, [finger](const Finger& f) { return f.finger == finger; });
}

void InputEvents::apply(const SDL_Event& e, const PixelMapping& m, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also synthesizes mouse events from touches; taking them would count each finger
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input.movePointer(m.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 p = m.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseHeld_) input.pressPointer(p);
            else input.releasePointer(p);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports reversed values, so negating gives the same sign for either
            // setting.
            input.turnWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 p = m.fromNormalized(e.tfinger.x, e.tfinger.y);
            const int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id == 0) return;  // a finger that went down before we were watching
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.touch(id, p, phase);
            // Forgotten only after the lookup and the Ended call, so a reused SDL finger id starts
            // a new touch.
            if (phase == TouchPhase::Ended) forget(e.tfinger.fingerId);
            return;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.pressKey(keyName(e.key.keysym.sym));
            return;
        default:
            return;
    }
}

// Ends held input on focus loss, since the matching release may never arrive here.
void InputEvents::focusLost(Input& input) {
    if (mouseHeld_) input.releasePointer(input.pointerPosition());
    mouseHeld_ = false;
    // Copied first, so that input.touch() cannot disturb the list being walked.
    std::vector<Touch> open;
    for (const Touch& t : input.touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) open.push_back(t);
    for (const Touch& t : open) input.touch(t.id, t.position, TouchPhase::Cancelled);
    // Later motion or lift events from these fingers now find no id and are dropped until a new
    // press.
    fingers_.clear();
}

}  // namespace sb
