/*
 * Sorts each new collision into body part, listed item or neither, and gives the first two a
 * random sideways force and the ride's sound. Both branches share side for the direction and
 * soundTheRide for the clip, which restarts on the one source at every hit.
 */
#include "items/carriers/vrteska.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

bool isFlungHandHeld(const std::string& tag) {
    static constexpr std::array<std::string_view, 6> kTags = {"gun", "spric", "noz", "soker", "busilica", "bomb"};
    // The whole tag must match, case included.
    return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

void vrteska::onCollisionEnter(const Contact& contact) {
    Object& other = *contact.object;
    if (isBodyPart(other)) {
        // The direction is drawn per contact, so two parts of one figure can be flung opposite
        // ways.
        require(other.getComponent<RigidBody>(), "rigid body on the body part")->addForce({kFlingFigure * side(), 0});
        stick& figure = *require(owningFigure(other), "stick owning the body part");
        // A figure already limp skips this but is still flung and still cries.
        if (figure.stay) figure.stayOff();
        cry(figure, CryPitch::Unchanged);
        soundTheRide();
    } else if (isFlungHandHeld(other.tag())) {
        soundTheRide();
        require(other.getComponent<RigidBody>(), "rigid body on the item")->addForce({kFlingItem * side(), 0});
    }
}

void vrteska::soundTheRide() {
    AudioSource& source = *require(aSource.get(), "aSource on the carousel");
    source.clip = clip;
    source.play();
}

// The draw is 0 or 1: 0 gives -1, so a body part gets -50000 along x.
float vrteska::side() { return world().random.range(0, 2) == 0 ? -1.0f : 1.0f; }

void registerVrteska(TypeRegistry& r) {
    r.add<vrteska>("vrteska").field("aSource", &vrteska::aSource).field("clip", &vrteska::clip);
}

}  // namespace sb
