/*
 * Makes a running rotor strike body parts: the parent's engine state gates everything, then
 * damage, sound and throw follow in that order.
 */
#include "items/fliers/copter_propeler.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/fliers/heli.h"

namespace sb {

void CopterPropeler::onCollisionEnter(const Contact& contact) {
    Object* parent = object().parent();
    const Heli* heli = parent ? parent->getComponent<Heli>() : nullptr;
    if (!heli || !heli->turnedOn) return;
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;

    stick& figure = *require(owningFigure(part), "stick owning the body part");
    // Only the cry and the damage need a standing figure; a limp one is still thrown, with the
    // sound.
    if (figure.stay) {
        cry(figure);
        figure.minusHealth(kDamage);
    }
    AudioSource& own = *require(getComponent<AudioSource>(), "sound source on the rotor");
    own.pitch = world().time.timeScale();
    own.play();
    RigidBody& body = *require(part.getComponent<RigidBody>(), "rigid body on the touched part");
    // Normalizing keeps the force at 12000 whatever the distance: a part offset by (3, 4) gets
    // (7200, 9600).
    body.addForce((part.position() - object().position()).normalized() * kThrow);
}

void registerCopterPropeler(TypeRegistry& r) { r.add<CopterPropeler>("CopterPropeler"); }

}  // namespace sb
