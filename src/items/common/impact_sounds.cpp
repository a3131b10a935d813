/*
 * Turns physics impacts into sounds through a hook set in awake and cleared in onDestroy. Each
 * impact passes the quiet start, the volume threshold and the per-frame limit before its materials
 * pick a clip. Playback rotates through a small pool of child sources, so overlapping impacts need
 * not cut each other off.
 */
#include "items/common/impact_sounds.h"

#include <algorithm>

#include "figures/figure_contract.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void ImpactSounds::awake() {
    startedAt_ = world().time.time();
    for (int i = 0; i < kVoices; ++i) {
        Object* voice = world().createObject("ImpactVoice", &object());
        voices_.emplace_back(voice->addComponent<AudioSource>());
    }
    // The hook captures this, so it must not outlive the component; onDestroy clears it.
    physics().onImpact = [this](const Physics::Impact& i) { heard(i); };
}

void ImpactSounds::onDestroy() { physics().onImpact = nullptr; }

Material ImpactSounds::materialOf(const Collider& c) {
    const Object* body = c.attachedRigidBody() ? &c.attachedRigidBody()->object() : &c.object();
    if (isBodyPart(*body) && owningFigure(*body)) return Material::Figure;
    // The search climbs from the body to the root, and the nearest ImpactMaterial wins.
    for (const Object* o = body; o; o = o->parent())
        if (const auto* m = o->getComponent<ImpactMaterial>()) return m->material == "metal" ? Material::Metal : Material::Wood;
    return Material::Wood;
}

float ImpactSounds::volumeAt(float speed) {
    // Written as a negation so that a NaN speed is silent too.
    if (!(speed >= kQuietest)) return 0;
    // Speed 9 gives (9 - 3) / 12 = 0.5; from 3 to 4.8 the floor of 0.15 holds.
    return std::clamp((speed - kQuietest) / (kLoudest - kQuietest), kLeastVolume, 1.0f);
}

void ImpactSounds::heard(const Physics::Impact& impact) {
    if (!isActiveAndEnabled() || world().time.time() < startedAt_ + kQuietStart) return;
    const float volume = volumeAt(impact.speed);
    if (volume <= 0) return;
    // The first impact heard in a new frame resets the count, so no update method is needed.
    if (world().time.frameCount() != frame_) {
        frame_ = world().time.frameCount();
        playedThisFrame_ = 0;
    }
    if (playedThisFrame_ >= kPerFrame) return;
    // A figure in the impact thuds; else metal in it clinks; else it knocks.
    const Material a = materialOf(*impact.a), b = materialOf(*impact.b);
    const ClipRef& clip = a == Material::Figure || b == Material::Figure ? thud
                          : a == Material::Metal || b == Material::Metal ? clink
                                                                          : knock;
    // An unset clip uses up neither a voice nor a place in the frame's limit.
    if (!clip) return;
    AudioSource* voice = voices_[next_].get();
    // Advanced before the null check, so a voice that has gone costs one sound and the next impact
    // tries another.
    next_ = (next_ + 1) % voices_.size();
    if (!voice) return;
    voice->clip = clip;
    voice->volume = volume;
    voice->pitch = world().time.timeScale();
    voice->play();
    ++playedThisFrame_;
}

void registerImpactSounds(TypeRegistry& r) {
    r.add<ImpactMaterial>("ImpactMaterial").field("material", &ImpactMaterial::material);
    r.add<ImpactSounds>("ImpactSounds")
        .field("thud", &ImpactSounds::thud)
        .field("clink", &ImpactSounds::clink)
        .field("knock", &ImpactSounds::knock);
}

}  // namespace sb
