/*
 * Sets off the heavy blast when a collision begins, whatever was hit, with the sound source and
 * effect template the shell itself carries.
 */
#include "items/explosives/mortar_shell.h"

#include "items/explosives/blast.h"
#include "frontend/audio/audio_source.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void minobacacRaketa::onCollisionEnter(const Contact&) {
    AudioSource& sound = *require(getComponent<AudioSource>(), "sound source on the mortar shell");
    heavyExplosion(world(), object(), sound, *explosion);
}

void registerMinobacacRaketa(TypeRegistry& r) {
    r.add<minobacacRaketa>("minobacacRaketa").field("explosion", &minobacacRaketa::explosion);
}

}  // namespace sb
