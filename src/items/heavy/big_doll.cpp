/*
 * Lets the doll strike a body part that enters its trigger, then rest. A standing figure is
 * knocked out and bleeds; standing or limp, the part is pushed away with a sound and an explosion
 * effect. `canBoom` is the gate, closed here and reopened by the routine.
 */
#include "items/heavy/big_doll.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/common/push_away.h"
#include "items/explosives/blast.h"
#include "scene/display.h"

namespace sb {

void BigDoll::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part) || !canBoom) return;
    World& w = world();
    const display& scene = findDisplay(w);
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    if (figure.stay) {
        figure.health = 0;
        figure.stayOff();
        const Object& blood = *require(scene.krvObject.get(), "the blood splash template (krvObject)");
        w.destroy(w.instantiate(blood, Placement{part.position(), 0.0f, nullptr, true}), kBloodLasts);
    }
    pushAwayFrom(object(), part, kPush);
    require(getComponent<AudioSource>(), "the doll's sound source")->play();
    // This is only the effect: no blast runs, so nothing around the part is pushed by it.
    explosionEffect(w, *require(scene.explosion.get(), "the explosion template (explosion)"), part.position());
    // Closes the gate for every figure, so further parts entering during the rest are ignored.
    canBoom = false;
    WaitAndCanBoom();
}

Routine BigDoll::WaitAndCanBoom() {
    co_await wait(kRest);
    canBoom = true;
}

void registerBigDoll(TypeRegistry& r) { r.add<BigDoll>("BigDoll").field("canBoom", &BigDoll::canBoom); }

}  // namespace sb
