/*
 * Nothing is attached when the hat is put on: a picture already under the figure's head is
 * switched on, the figure is marked as wearing it, and the loose object is removed.
 */
#include "items/household/naocare.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/household/held_use.h"

namespace sb {

void Naocare::onCollisionEnter(const Contact& contact) {
    if (object().name() != "hat(Clone)" || !isHeld(*this) || used_) return;
    const Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    // Leaves before `used_` is set, so a hat refused here can still go to another figure.
    if (figure.hat) return;
    // The worn hat is child 1 of the figure's child 0, its head.
    figure.object().child(0)->child(1)->setActive(true);
    figure.hat = true;
    used_ = true;
    endHold(world());
    world().destroy(&object());
}

void registerNaocare(TypeRegistry& r) { r.add<Naocare>("Naocare"); }

}  // namespace sb
