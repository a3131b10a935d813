#pragma once
// A screen button: a click (press and release over it) calls one argument-free operation
// of a component, found through the reflection table, as content binds it:
//   "Button": { "target": "Main Camera", "component": "cameraButton", "operation": "onMoveClick" }
// The operation runs as an event of the target component (faults are caught and counted
// there); a binding that finds nothing is a counted fault of the button. The call does
// not ask whether the target component is enabled: a binding is a direct call, as a
// call from code would be.
//
// Looks: the button tints its target graphic (its own UiImage unless `targetGraphic` says
// otherwise) with the colour of its state, fading over `fadeDuration` real seconds, and
// shows the state's sprite instead of the image's own when one is set.
//
// Sound: `clickSound`, when set, plays on every click on the world's sound device (none:
// silent), at pitch 1 whatever the time scale, on the device's UI voice (clip_registry.h).
#include <string>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class UiImage;

class Button final : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    ObjectRef target;
    std::string component;  // type name as content writes it; empty: the first that has `operation`
    std::string operation;
    bool interactable = true;
    Ref<UiImage> targetGraphic;  // empty: the UiImage on this object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    SpriteRef highlightedSprite, pressedSprite, disabledSprite;
    ClipRef clickSound;

    // Calls the bound operation now, as a click does (also when not interactable; the
    // pointer code checks that).
    void click();

    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }  // pressed and the pointer still over it
    State state() const;
    Color stateColor() const;
    // The tint and sprite drawn now (the tint lags the state while it fades).
    Color displayColor() const { return tintReady_ ? tint_ : stateColor(); }
    const SpriteRef* stateSprite() const;  // null: the image's own sprite
    UiImage* graphic() const;

private:
    friend class UiPointer;
    void setPointerState(bool hovered, bool pressed) { hovered_ = hovered; pressed_ = pressed; }
    void fade(float realSeconds);
    void playClickSound() const;

    bool hovered_ = false, pressed_ = false, tintReady_ = false;
    Color tint_;
};

}  // namespace sb
