/*
 * Turns the blades each frame and answers collisions in two parts: a hurt, gated by the figure's
 * `stay` and the windmill's `minus`, and a push that follows either way. `WaitAndMinus` reopens
 * the gate.
 */
#include "items/spinning/vetrenjaca.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

// A fixed step per rendered frame, as the blades are drawn: slow motion does not slow it.
void Vetrenjaca::update() { object().setLocalRotation(object().localRotation() + kTurn); }

void Vetrenjaca::onCollisionEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "stick owning the body part");

    if (figure.stay && minus) {
        cry(figure);
        AudioSource& own = *require(getComponent<AudioSource>(), "sound source on the windmill");
        own.pitch = world().time.timeScale();
        own.play();
        figure.minusHealth(kDamage);
        // Closed before the routine starts, so further contacts during the wait skip the hurt and
        // start no second routine.
        minus = false;
        WaitAndMinus();
    }
    // Only the direction counts, not the distance: a part 3 right and 4 above the hub gets (0.6,
    // 0.8) * 1200 = (720, 960).
    const Vec2 away = (part.position() - object().position()).normalized();
    require(part.getComponent<RigidBody>(), "rigid body on the touched part")->addForce(away * kPush);
}

Routine Vetrenjaca::WaitAndMinus() {
    co_await wait(kCooldown);
    minus = true;
}

void registerVetrenjaca(TypeRegistry& r) { r.add<Vetrenjaca>("Vetrenjaca"); }

}  // namespace sb
