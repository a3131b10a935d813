#pragma once
// A short-lived picture that plays itself out: explosions now, smoke and fire later. Over
// `lifetime` seconds of game time (after a hidden `delay`) it shows the `frames` in equal
// shares, grows from `startScale` to `endScale` times the scale it had when it appeared
// (quickly at first, like a burst), drifts and turns, and fades out over the end of its
// life. Then it removes its object, or, with `removeObject` off, only hides its sprite:
// an effect built of layers lets each layer hide on its own and has its root, whose
// lifetime covers them all, remove the whole.
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/math.h"

namespace sb {

class SpriteRenderer;
class TypeRegistry;

class EffectAnimation final : public Component {
public:
    std::vector<SpriteRef> frames;  // none: the sprite stays as the template gives it
    float delay = 0;
    float lifetime = 0.5f;
    float startScale = 1, endScale = 1;
    float fadeStart = 1;  // share of the lifetime after which the tint's alpha falls to 0
    Vec2 drift;           // local units per second
    float spin = 0;       // degrees per second
    bool removeObject = true;

    // How far the animation is: 0 when it starts showing, 1 when it is done.
    float progress() const;

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void show(float t);  // the look at `t` seconds into the lifetime
    void finish();
    SpriteRenderer* renderer();

    float age = 0;  // seconds since it appeared, the delay included
    bool done = false;
    Vec2 baseScale{1, 1}, basePosition;
    float baseRotation = 0, baseAlpha = 1;
    KeptComponent<SpriteRenderer> renderer_;
};

void registerEffectAnimation(TypeRegistry& registry);

}  // namespace sb
