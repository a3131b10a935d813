/*
 * Turns the rollers, picked by object name, every update, and answers a collision by resolving the
 * contact to a figure, tearing it while its joint flag is set, then adding the blood sound and a
 * sideways kick.
 */
#include "items/blades/cirkular.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/blades/tear.h"
#include "scene/entry.h"

namespace sb {

void cirkular::update() {
    const std::string& name = object().name();
    const float turn = name == "drobilica1" ? -kTurn : name == "drobilica2" ? kTurn : 0;
    // Scaled by the frame's game time, so the speed does not hang on the frame rate: a 0.02 s
    // frame turns 6 degrees.
    if (turn != 0) object().setLocalRotation(object().localRotation() + turn * time().deltaTime());
}

void cirkular::onCollisionEnter(const Contact& contact) {
    stick* touched = touchedFigure(contact);
    if (!touched) return;
    stick& figure = *touched;
    Object& part = *contact.object;
    World& w = world();
    if (figure.joint) {
        splashAt(w, *require(blood.get(), "blood template"), part.position());
        AudioSource& tearing = *require(aSource.get(), "aSource");
        // The upper bound is exclusive, so this picks entry 0 or 1.
        tearing.clip = entry(clip, static_cast<std::size_t>(w.random.range(0, 2)), "clip");
        tearing.play();
        figure.deleteJoints();
    }
    AudioSource& bleeding = *require(aSource2.get(), "aSource2");
    // Several parts may hit in quick succession; a blood clip already running plays on instead of
    // starting over.
    if (!bleeding.isPlaying()) {
        bleeding.clip = clipBlood;
        bleeding.play();
    }
    kickSideways(part, kKick);
}

void registerCirkular(TypeRegistry& r) {
    using c = cirkular;
    r.add<cirkular>("cirkular")
        .field("aSource", &c::aSource)
        .field("aSource2", &c::aSource2)
        .field("clip", &c::clip)
        .field("clipBlood", &c::clipBlood)
        .field("blood", &c::blood);
}

}  // namespace sb
