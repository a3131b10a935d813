/*
 * Burns a standing figure, then shuts itself with `col` until the routine reopens it; enabling the
 * fire reopens it too.
 */
#include "items/fire/bure_fire.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void bureFire::onTriggerStay(const Contact& contact) {
    if (col || !isStanding(*contact.object)) return;
    owningFigure(*contact.object)->minusHealthWithSound(kBurn);
    // The routine clears the flag only after its wait, so setting it below still holds.
    WaitAndCanMinus();
    col = true;
}

void bureFire::onEnable() { col = false; }

Routine bureFire::WaitAndCanMinus() {
    co_await wait(kCooldown);
    col = false;
}

void registerBureFire(TypeRegistry& r) { r.add<bureFire>("bureFire").staysFrom(isBodyPart).field("col", &bureFire::col); }

}  // namespace sb
