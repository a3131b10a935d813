#pragma once
// Input as components read it: the primary pointer, touches with phases and keys. The
// front end (a window, or a script in headless runs) writes it between frames.
// Screen positions are pixels from the bottom-left corner, y up.
#include <set>
#include <string>
#include <vector>

#include "host/math.h"

namespace sb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct Screen {
    int width = 1280, height = 720;
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

class Input {
public:
    // Primary pointer (mouse button 0 or the first touch).
    bool pointerDown() const { return down_; }   // pressed this frame
    bool pointerUp() const { return up_; }       // released this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(const std::string& key) const { return keys_.count(key) != 0; }
    // Mouse-wheel notches turned this frame: positive away from the player (scroll up).
    float wheel() const { return wheel_; }

    // Front-end side. beginFrame() forgets last frame's presses and ended touches.
    void beginFrame();
    void movePointer(Vec2 screen) { position_ = screen; }
    void pressPointer(Vec2 screen) { position_ = screen; down_ = held_ = true; }
    void releasePointer(Vec2 screen) { position_ = screen; up_ = true; held_ = false; }
    void touch(int id, Vec2 screen, TouchPhase phase);
    void pressKey(const std::string& key) { keys_.insert(key); }
    void turnWheel(float notches) { wheel_ += notches; }

private:
    bool down_ = false, up_ = false, held_ = false;
    Vec2 position_;
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::set<std::string> keys_;
};

}  // namespace sb
