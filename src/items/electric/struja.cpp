/*
 * Turns a body part's contact into damage, sparks, two sounds and a push, all within one trigger
 * callback. The figure takes the damage and plays the electrocution sound, while the push goes to
 * the touched part alone.
 */
#include "items/electric/struja.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "items/electric/spark.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void Struja::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    stick& figure = *require(owningFigure(part), "stick owning the body part");

    if (minusHlt <= 0)
        figure.stayOff();
    else
        figure.minusHealth(minusHlt);

    World& w = world();
    // Each spark scatters on its own: a part at (3, 1) gets sparks between x 2.5 and 3.5 and y 1.5
    // and 2.5.
    for (int i = 0; i < kSparks; ++i) makeScatteredSpark(w, part.position() + kSparkOffset, kSparkSpread);

    const auto zap = static_cast<std::size_t>(w.random.range(kFirstZap, kFirstZap + kZaps));
    AudioSource& voice = *require(figure.getComponent<AudioSource>(), "sound source on the figure");
    voice.clip = entry(findDisplay(w).sounds, zap, "sounds");
    voice.play();
    require(getComponent<AudioSource>(), "sound source on the electric object")->play();

    // The push depends on how the object is turned, not on where the part touched it: at rotation
    // 0 it is straight up, at 180 straight down.
    const Vec2 up = rotate({0, 1}, object().rotation());
    require(part.getComponent<RigidBody>(), "rigid body on the touched part")->addForce(up * power);
}

void registerStruja(TypeRegistry& r) {
    r.add<Struja>("Struja").field("power", &Struja::power).field("minusHlt", &Struja::minusHlt);
}

}  // namespace sb
