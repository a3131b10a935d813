/*
 * Swings the picture once per frame and handles figures on trigger contacts, both only while
 * `rotate` is on.
 */
#include "items/spinning/okruglo.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/spinning/swing.h"

namespace sb {

void Okruglo::update() {
    // `side` carries the swing's direction from one frame to the next; while `rotate` is off,
    // scale and direction stay as they were left.
    if (rotate) swingScale(*object().child(0), kStep, side, SwingEnds::PastEnds);
}

void Okruglo::onTriggerStay(const Contact& contact) {
    if (!rotate) return;
    Object& part = *contact.object;
    // This test must stay ahead of the next line, which dereferences the owning figure without a
    // check.
    if (!isStanding(part)) return;
    stick& figure = *owningFigure(part);
    cry(figure, CryPitch::Unchanged);
    figure.stayOff();
    require(part.getComponent<RigidBody>(), "rigid body on the touched part")->addForce(upDirection(object()) * kHurl);
}

void registerOkruglo(TypeRegistry& r) { r.add<Okruglo>("Okruglo").staysFrom(isBodyPart).field("rotate", &Okruglo::rotate); }

}  // namespace sb
