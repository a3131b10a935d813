/*
 * Implements what a component needs the world for: references by slot, switching on and off, and
 * shortcuts to the world's services.
 */
#include "host/component.h"

#include "host/reflect.h"
#include "host/world.h"

namespace sb {

ComponentRefBase::ComponentRefBase(Component* c) {
    if (!c) return;
    slots_ = &c->world().componentSlots_;
    index_ = c->slot_;
    generation_ = c->generation_;
}

const std::string& Component::typeName() const { return type_->name; }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes, since the component was not active before
    // and is not now.
    if (!object_->activeInHierarchy()) return;
    if (enabled) world().activateComponent(*this);
    else world().deactivateComponent(*this);
    // Runs after the flag has changed, so the mask is worked out from the new state.
    world().refreshEventMask(*object_);
}

Time& Component::time() const { return world().time; }
Input& Component::input() const { return world().input; }
Physics& Component::physics() const { return world().physics(); }

void Component::stopAllRoutines() { world().routines.stopOwnedBy(this); }

}  // namespace sb
