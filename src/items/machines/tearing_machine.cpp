/*
 * Turns a trigger contact into a tear and a fling. The touched part leads to its owning figure,
 * whose `joint` flag decides whether `tear` runs; the force from `fling` then goes to the touched
 * part alone.
 */
#include "items/machines/tearing_machine.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/handheld/contact_effect.h"

namespace sb {

void TearingMachine::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "the stick owning the body part");
    if (figure.joint) tear(figure);
    require(part.getComponent<RigidBody>(), "rigid body on the touched part")->addForce(fling());
}

void TearingMachine::tear(stick& figure) {
    cry(figure, CryPitch::Unchanged);
    // Each hinge goes with chance one half, drawn for each part that has one.
    figure.deleteJointsOf([&](std::size_t entry) {
        // The hinge test comes first, so a part without one uses up no random number. The draw is
        // 0 or 1, and 0 removes the hinge.
        return figure.childrens[entry]->object().getComponent<HingeJoint>() && world().random.range(0, 2) == 0;
    });
    playItemSound(*this);
}

Vec2 TearingMachine::fling() {
    Vec2 force = kind_.force;
    // The upper bound is left out: a spread of 500 adds -500 to 499, so the chimney's force runs
    // from (-500, 4200) to (499, 4200).
    if (kind_.spread > 0) force.x += static_cast<float>(world().random.range(-kind_.spread, kind_.spread));
    return force;
}

void registerTearingMachines(TypeRegistry& r) {
    r.add<Dimnjak>("Dimnjak");
    r.add<Kamion>("Kamion");
}

}  // namespace sb
