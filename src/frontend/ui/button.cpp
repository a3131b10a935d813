/*
 * Runs a named operation on the target object when clicked, and picks the button's colour and
 * sprite. Both looks follow one state, worked out afresh from the flags on each call, while fade()
 * keeps tint_ between calls and moves it toward the state's colour.
 */
#include "frontend/ui/button.h"

#include <algorithm>

#include "frontend/audio/clip_registry.h"
#include "host/reflect.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"

namespace sb {

void Button::click() {
    playClickSound();  // before the operation, which may close the scene
    Object* to = target.get();
    if (!to) {
        world().reportFault(&object(), "Button.click", "no target object for \"" + operation + "\"");
        return;
    }
    // With no component named, the first one that has the operation is used. With a name, only the
    // first component of that type is tried, and if it lacks the operation the loop ends in the
    // fault below.
    for (Component* c : to->components()) {
        if (!component.empty() && c->typeName() != component) continue;
        const OperationInfo* op = c->type().operation(operation);
        if (!op) {
            if (component.empty()) continue;
            break;
        }
        world().invoke(*c, op->name.c_str(), [&] { op->call(*c); });
        // The operation may have closed the scene, so nothing here is touched after it.
        return;
    }
    world().reportFault(&object(), "Button.click",
                        "no operation \"" + (component.empty() ? operation : component + "." + operation) +
                            "\" on \"" + to->name() + "\"");
}

void Button::playClickSound() const {
    AudioDevice* d = world().services.audio;
    if (!d || !clickSound.clip) return;
    const VoiceId v = uiVoiceFor(*d);
    d->setClip(v, clipIdFor(*d, *clickSound.clip));
    d->setPitch(v, 1);  // UI sounds keep real time in slow motion
    d->setGain(v, 1);
    d->setLooping(v, false);
    d->play(v);
}

// The order is the priority: a disabled button shows Disabled even while held.
Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Button::stateColor() const {
    switch (state()) {
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return normalColor;
}

const SpriteRef* Button::stateSprite() const {
    const SpriteRef* s = nullptr;
    switch (state()) {
        case State::Highlighted: s = &highlightedSprite; break;
        case State::Pressed: s = &pressedSprite; break;
        case State::Disabled: s = &disabledSprite; break;
        case State::Normal: break;
    }
    return s && s->sprite ? s : nullptr;
}

UiImage* Button::graphic() const {
    if (UiImage* i = targetGraphic.get()) return i;
    return getComponent<UiImage>();
}

void Button::fade(float realSeconds) {
    const Color goal = stateColor();
    // The first call jumps straight to the goal. The negated test also catches NaN and keeps zero
    // out of the division.
    if (!tintReady_ || !(fadeDuration > 0)) {
        tint_ = goal;
        tintReady_ = true;
        return;
    }
    // Each channel moves at most the whole 0..1 range per fadeDuration.
    const float step = std::max(realSeconds, 0.0f) / fadeDuration;
    // min and max stop at the goal. With fadeDuration 0.1 and a 0.02 s frame the step is 0.2, so
    // 1.0 heading for 0.7 goes to 0.8, then 0.7.
    auto toward = [step](float& v, float g) { v = v < g ? std::min(g, v + step) : std::max(g, v - step); };
    toward(tint_.r, goal.r);
    toward(tint_.g, goal.g);
    toward(tint_.b, goal.b);
    toward(tint_.a, goal.a);
}

}  // namespace sb
