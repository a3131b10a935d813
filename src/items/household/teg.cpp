/*
 * A weight is not attached to the bar; one of the bar's own hidden children is shown in its stead.
 */
#include "items/household/teg.h"

#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/household/held_use.h"

namespace sb {

void Teg::onCollisionEnter(const Contact& contact) {
    if (!isHeld(*this) || used_) return;
    const Object& bar = *contact.object;
    if (bar.name() != "sipka(Clone)") return;
    for (std::size_t i = 0; i < kPlates; ++i) {
        Object& plate = *bar.child(i);
        // Places fill in child order: with 0 and 1 shown, child 2 is next.
        if (plate.activeSelf()) continue;
        plate.setActive(true);
        used_ = true;
        world().destroy(&object());
        return;
    }
}

void registerTeg(TypeRegistry& r) { r.add<Teg>("Teg"); }

}  // namespace sb
