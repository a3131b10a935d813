#include "items/electric/tesla.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "items/electric/spark.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void tesla::onTriggerEnter(const Contact& contact) {
    // Only colliders hanging straight under a figure's root count; the tag is not asked.
    Object& part = *contact.object;
    Object* root = part.parent();
    if (!root || !isFigureRootName(root->name(), FigureKinds::All)) return;
    // Both are looked up before anything changes, so broken content leaves the figure as
    // it was instead of at zero health and still standing.
    stick& figure = *require(root->getComponent<stick>(), "stick on the figure");
    RigidBody& body = *require(part.getComponent<RigidBody>(), "rigid body on the touching part");

    figure.health = 0;
    const Vec2 coil = object().position();
    body.addForce((part.position() - coil).normalized() * kPush[isTV ? 1 : 0]);
    if (figure.stay) figure.stayOff();

    World& w = world();
    makeScatteredSpark(w, coil + kCoilSparkOffset, kCoilSparkSpread);
    makeScatteredSpark(w, coil + kCoilSparkOffset, kCoilSparkSpread);
    if (w.random.range(0, 2) == 0) makeScatteredSpark(w, coil + kCoilSparkOffset, kCoilSparkSpread);
    makeScatteredSpark(w, part.position(), kPartSparkSpread);

    cry(figure);
    AudioSource& crackle = *require(getComponent<AudioSource>(), "sound source on the coil");
    crackle.pitch = w.time.timeScale();
    crackle.play();
}

void registerTesla(TypeRegistry& r) { r.add<tesla>("tesla").field("isTV", &tesla::isTV); }

}  // namespace sb
