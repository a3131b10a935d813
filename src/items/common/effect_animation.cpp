#include "items/common/effect_animation.h"

#include <algorithm>
#include <cmath>

#include "host/reflect_builder.h"
#include "frontend/render/sprite_renderer.h"
#include "host/world.h"

namespace sb {

namespace {
// Fast at first, settling at the end: how a burst spreads.
float easeOut(float p) { return 1 - (1 - p) * (1 - p); }
}  // namespace

SpriteRenderer* EffectAnimation::renderer() { return renderer_.of(*this); }

float EffectAnimation::progress() const {
    if (lifetime <= 0) return 1;
    return std::clamp((age - delay) / lifetime, 0.0f, 1.0f);
}

void EffectAnimation::awake() {
    // The pose the effect appeared in (a copy is placed and scaled before it is switched
    // on); everything it shows is relative to that.
    Object& o = object();
    baseScale = o.localScale();
    basePosition = o.localPosition().xy();
    baseRotation = o.localRotation();
    if (SpriteRenderer* r = renderer()) baseAlpha = r->color.a;
}

void EffectAnimation::onEnable() {
    // Set up here rather than at start, so the very first frame drawn already shows the
    // effect as it begins, whoever made it and whenever in the frame.
    age = 0;
    done = false;
    if (SpriteRenderer* r = renderer()) r->setEnabled(delay <= 0);
    show(0);
}

void EffectAnimation::update() {
    if (done) return;
    age += time().deltaTime();
    if (age < delay) return;
    SpriteRenderer* r = renderer();
    if (r && !r->enabled()) r->setEnabled(true);
    if (age - delay >= lifetime) return finish();
    show(age - delay);
}

void EffectAnimation::show(float t) {
    const float p = lifetime > 0 ? std::clamp(t / lifetime, 0.0f, 1.0f) : 1.0f;
    Object& o = object();
    if (startScale != 1 || endScale != 1)
        o.setLocalScale(baseScale * (startScale + (endScale - startScale) * easeOut(p)));
    if (drift != Vec2{}) o.setLocalPosition(basePosition + drift * t);
    if (spin != 0) o.setLocalRotation(baseRotation + spin * t);
    SpriteRenderer* r = renderer();
    if (!r) return;
    if (!frames.empty()) {
        const auto last = frames.size() - 1;
        r->sprite = frames[std::min(last, static_cast<std::size_t>(p * static_cast<float>(frames.size())))];
    }
    const float fade = p <= fadeStart || fadeStart >= 1 ? 1.0f : 1 - (p - fadeStart) / (1 - fadeStart);
    r->color.a = baseAlpha * fade;
}

void EffectAnimation::finish() {
    done = true;
    if (removeObject) return world().destroy(&object());
    if (SpriteRenderer* r = renderer()) r->setEnabled(false);
}

void registerEffectAnimation(TypeRegistry& r) {
    r.add<EffectAnimation>("EffectAnimation")
        .field("frames", &EffectAnimation::frames)
        .field("delay", &EffectAnimation::delay)
        .field("lifetime", &EffectAnimation::lifetime)
        .field("startScale", &EffectAnimation::startScale)
        .field("endScale", &EffectAnimation::endScale)
        .field("fadeStart", &EffectAnimation::fadeStart)
        .field("drift", &EffectAnimation::drift)
        .field("spin", &EffectAnimation::spin)
        .field("removeObject", &EffectAnimation::removeObject);
}

}  // namespace sb
