#pragma once
// Pointer events for one set of pointer targets (world colliders, screen UI): enter, over
// and exit as the pointer moves between objects, down and up around a press. Who is
// hovered and who was pressed are kept as handles, since objects may go between frames.
#include <cstdint>

#include "host/handle.h"

namespace sb {

class Component;

class PointerTracker {
public:
    // The object under the pointer this frame (or none): exit and enter on a change,
    // then over.
    void hover(Object* over);
    // The button went down over `target`: it gets down and is remembered as pressed.
    void press(Object* target);
    // The button went up: the pressed object gets up and is forgotten; returns it.
    Object* release();

    Object* hovered() const { return hovered_.get(); }
    Object* pressed() const { return pressed_.get(); }

    // Calls `fn` on every active, enabled component of `o` that overrides the event `bit`.
    static void send(Object* o, std::uint32_t bit, const char* name, void (Component::*fn)());

private:
    ObjectRef hovered_, pressed_;
};

}  // namespace sb
