/*
 * Turns the hold state into firing chains: `update` spots a press or release, a press starts a
 * routine that charges, flashes the beam and starts its successor, and the beam's trigger contacts
 * deal the damage.
 */
#include "items/weapons/gun.h"

#include <iterator>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "items/handheld/contact_effect.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

std::optional<Gun::Model> Gun::model(int index) {
    // Tested as an unsigned value, so negative indices fall outside as well.
    if (static_cast<unsigned>(index) >= std::size(kModels)) return std::nullopt;
    return kModels[index];
}

void Gun::awake() {
    if (auto m = model(gunIndex)) minusHealth = m->damage;
    press_ = getComponent<stickPress>();
}

bool Gun::held() const {
    const stickPress* press = press_.get();
    return press && press->press;
}

void Gun::update() {
    if (held() && !pressed) {
        pressed = true;
        // Counted up before the routine starts, because the routine copies the number as its own
        // identity.
        ++chain_;
        WaitAndEnableLaser();
    } else if (!held() && pressed) {
        pressed = false;
    }
}

Routine Gun::WaitAndEnableLaser() {
    const int chain = chain_;
    if (auto m = model(gunIndex)) co_await wait(m->chargingDelay);
    // With gun 0, release at 1 s and press again at 1.5 s: the first chain wakes at 2 s, finds a
    // newer number and stops, and the second fires at 3.5 s.
    if (!pressed || chain != chain_) co_return;
    Object& beam = *object().child(0);
    beam.setActive(true);
    playItemSound(*this);
    co_await wait(kBeamShown);
    // Runs even if the hold ended during the flash, so a release cannot leave the beam on.
    beam.setActive(false);
    // The next charge; it ends at its check when the hold is over.
    if (chain == chain_) WaitAndEnableLaser();
}

void Gun::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    if (figure.stay) figure.minusHealthWithSound(minusHealth);
}

void registerGun(TypeRegistry& r) { r.add<Gun>("Gun").field("gunIndex", &Gun::gunIndex); }

}  // namespace sb
