/*
 * Delivers pointer events to the components of an object. hover, press and release all go through
 * send, which returns at once for an object whose event mask lacks the bit, and hovered_ and
 * pressed_ carry the state between calls.
 */
#include "host/pointer_tracker.h"

#include <vector>

#include "host/component.h"
#include "host/reflect.h"
#include "host/world.h"

namespace sb {

void PointerTracker::send(Object* o, std::uint32_t bit, const char* name, void (Component::*fn)()) {
    if (!o || !(o->eventMask() & bit)) return;
    std::vector<Component*> comps = o->components();  // a handler may add or remove some
    for (Component* c : comps)
        if ((c->type().events & bit) && c->isActiveAndEnabled() && !c->pendingRemoval())
            o->world().invoke(*c, name, [&] { (c->*fn)(); });
}

void PointerTracker::hover(Object* over) {
    Object* before = hovered_.get();
    if (before != over) {
        send(before, Event::PointerExit, "onPointerExit", &Component::onPointerExit);
        send(over, Event::PointerEnter, "onPointerEnter", &Component::onPointerEnter);
        // Stored after both calls, so a handler that asks hovered() during exit or enter still
        // gets the previous object.
        hovered_ = over;
    }
    send(over, Event::PointerOver, "onPointerOver", &Component::onPointerOver);
}

void PointerTracker::press(Object* target) {
    pressed_ = target;
    send(target, Event::PointerDown, "onPointerDown", &Component::onPointerDown);
}

Object* PointerTracker::release() {
    Object* from = pressed_.get();
    // Up goes to the object that took the press, even if the pointer has since left it.
    send(from, Event::PointerUp, "onPointerUp", &Component::onPointerUp);
    pressed_ = nullptr;
    return from;
}

}  // namespace sb
