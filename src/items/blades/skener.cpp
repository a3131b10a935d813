/*
 * Moves body parts by overwriting their horizontal velocity during contact, and breaks a figure up
 * when one enters the trigger. The tear takes its figure from touchedFigure and uses evenEntry
 * twice, so the entries that lose their joints are the ones thrown. The sounds rely on awake
 * having filled aSource first, in the order the components sit on the object.
 */
#include "items/blades/skener.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/blades/tear.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void Skener::awake() {
    aSource.clear();
    for (Component* c : object().components())
        if (auto* source = dynamic_cast<AudioSource*>(c)) aSource.emplace_back(source);
}

void Skener::onCollisionStay(const Contact& contact) {
    if (!isBodyPart(*contact.object)) return;
    RigidBody& body = *require(contact.rigidBody, "rigid body on the body part");
    // A mirrored scanner faces the other way; its belt still runs into its mouth.
    const float towardsMouth = object().lossyScale().x < 0 ? kBelt : -kBelt;
    // Only x is replaced; keeping y lets a part go on falling or bouncing while the belt carries
    // it.
    body.setVelocity({towardsMouth, body.velocity().y});
}

void Skener::onTriggerEnter(const Contact& contact) {
    stick* touched = touchedFigure(contact);
    // A figure with no joint left gets no second tear, splash or cry.
    if (!touched || !touched->joint) return;
    stick& figure = *touched;
    const Vec2 at = contact.object->position();
    World& w = world();
    // Only the even entries come loose; the odd ones hold on to their neighbours.
    figure.deleteJointsOf(evenEntry);
    scatterEntries(figure, evenEntry);
    display& d = findDisplay(w);
    splashAt(w, at);
    AudioSource& voice = *entry(aSource, 0, "aSource");
    // The upper bound is exclusive, so this picks entry 0 or 1 of stickDead.
    voice.clip = entry(d.stickDead, static_cast<std::size_t>(w.random.range(0, 2)), "stickDead");
    voice.play();
    entry(aSource, 1, "aSource")->play();
}

void registerSkener(TypeRegistry& r) { r.add<Skener>("Skener").staysFrom(isBodyPart).field("aSource", &Skener::aSource); }

}  // namespace sb
