/*
 * Runs the barrel's fuse as a small state machine on `exp`: update() counts while it is Armed,
 * then moves it to Exploding and calls explode(), which sets it back to Idle.
 */
#include "items/explosives/bure_explode.h"

#include "items/explosives/blast.h"
#include "frontend/audio/audio_source.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/camera_time.h"

namespace sb {

void bureExplode::update() {
    if (exp != Armed) return;
    timer += time().deltaTime();
    // The limit is strict: with frames of 0.15 s the barrel explodes on the second, at 0.3.
    if (timer > kFuse) {
        // Must come before the call, since explode() returns at once in any other state.
        exp = Exploding;
        explode();
    }
}

void bureExplode::explode() {
    if (exp != Exploding) return;
    startSlowMotion(world());
    AudioSource& source = *aSource;
    source.clip = audioClip;
    heavyExplosion(world(), object(), source, *explosion);
    exp = Idle;
}

void registerBureExplode(TypeRegistry& r) {
    r.add<bureExplode>("bureExplode")
        .field("aSource", &bureExplode::aSource)
        .field("audioClip", &bureExplode::audioClip)
        .field("explosion", &bureExplode::explosion)
        .field("timer", &bureExplode::timer)
        .field("exp", &bureExplode::exp)
        .operation("explode", &bureExplode::explode);
}

}  // namespace sb
