#include "items/spinning/mikser.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/spinning/swing.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void Mikser::onTriggerStay(const Contact& contact) {
    if (!prekidac) return;
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "stick owning the body part");
    figure.stayOff();

    World& w = world();
    const auto scream = static_cast<std::size_t>(w.random.range(kFirstScream, kFirstScream + kScreams));
    AudioSource& voice = *require(figure.getComponent<AudioSource>(), "sound source on the figure");
    voice.clip = entry(findDisplay(w).sounds, scream, "sounds");
    voice.play();
    require(getComponent<AudioSource>(), "sound source on the mixer")->play();

    // The hinge is gone at the end of this frame; later steps of the same frame must not
    // count the tear again, so the figure's `joint` flag is what starts the countdown once.
    if (auto* hinge = part.getComponent<HingeJoint>()) {
        w.destroy(hinge);
        if (figure.joint) {
            figure.joint = false;
            figure.timer = true;
        }
    }
    require(part.getComponent<RigidBody>(), "rigid body on the touched part")->addForce(upDirection(object()) * kThrow);
}

void registerMikser(TypeRegistry& r) { r.add<Mikser>("Mikser").staysFrom(isBodyPart).field("prekidac", &Mikser::prekidac); }

void registerMiniMikser(TypeRegistry& r) { r.add<MiniMikser>("MiniMikser"); }

}  // namespace sb
