/*
 * Hurts figures on collision until a timer begun in `awake` clears the flag.
 */
#include "items/weapons/arrow.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void Arrow::awake() { WaitAndCanMinus(); }

// The wait runs whether or not `canMinus` was set, and only ever clears it.
Routine Arrow::WaitAndCanMinus() {
    co_await wait(kHarmful);
    canMinus = false;
}

void Arrow::onCollisionEnter(const Contact& contact) {
    Object& part = *contact.object;
    // A hit leaves the flag set: strikes at 0.3 s and 0.9 s deal 2 each.
    if (!isBodyPart(part) || !canMinus) return;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    cry(figure, CryPitch::Unchanged);
    figure.minusHealth(kDamage);
}

void Arrow::RotateAround(Vec2 point, float degrees) { object().rotateAround(point, degrees); }

void registerArrow(TypeRegistry& r) { r.add<Arrow>("Arrow").field("canMinus", &Arrow::canMinus); }

}  // namespace sb
