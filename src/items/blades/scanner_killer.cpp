/*
 * Tears apart a figure that enters the trigger, then plays a scream on the figure's sound source
 * and a zap on the scanner's own, both clips taken from the scene's display.
 */
#include "items/blades/scanner_killer.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/blades/tear.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void ScannerKiller::onTriggerEnter(const Contact& contact) {
    stick* touched = touchedFigure(contact);
    // More parts of a torn figure can still enter; the joint flag keeps them from repeating the
    // blood and the sounds.
    if (!touched || !touched->joint) return;
    stick& figure = *touched;
    const Vec2 at = contact.object->position();
    World& w = world();
    display& d = findDisplay(w);
    figure.deleteJoints();
    splashAt(w, at);
    AudioSource& voice = *require(figure.getComponent<AudioSource>(), "sound source on the figure");
    // The upper bound is exclusive: range(2, 4) gives 2 or 3.
    voice.clip = entry(d.sounds, static_cast<std::size_t>(w.random.range(kFirstScream, kFirstScream + kScreams)), "sounds");
    voice.play();
    AudioSource& own = *require(getComponent<AudioSource>(), "the killer scanner's sound source");
    own.clip = entry(d.sounds, kZap, "sounds");
    own.play();
}

void registerScannerKiller(TypeRegistry& r) { r.add<ScannerKiller>("ScannerKiller"); }

}  // namespace sb
