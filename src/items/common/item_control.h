#pragma once
// Controls drawn on items: a switch the player taps, and a part that spins while the
// item's switch is on. Both are bound on the template to a member of a component on the
// item, by the component's type name and the member's name (the reflection table), so any
// item family can give its machine a switch without code of its own:
//
//   { "name": "Switch", "components": [
//       { "type": "SpriteRenderer", "fields": { "sprite": "mixer_switch_off" } },
//       { "type": "BoxCollider", "fields": { "size": [0.2, 0.14] } },
//       { "type": "AudioSource", "fields": { "clip": "switch_click" } },
//       { "type": "ItemSwitch", "fields": { "target": "/", "component": "Switcher", "field": "prekidac",
//                                           "onSprite": "mixer_switch_on", "offSprite": "mixer_switch_off" } } ] }
//
// A binding that finds nothing (no target object, no component of that type, no such bool
// field or operation) is one counted fault of the switch at each tap; play goes on.
#include <string>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class AudioSource;
class SpriteRenderer;
class TypeRegistry;

// The component of type `component` (its content name) on `target`, or null.
Component* boundComponent(const ObjectRef& target, const std::string& component);
// The bool field `field` of that component. Null when any of it is missing; `why` then
// says what.
bool* boundBool(const ObjectRef& target, const std::string& component, const std::string& field,
                std::string* why = nullptr);

// boundBool for a control that reads its flag every frame: what it finds is kept while the
// binding names the same target object and the component holding the flag is still
// there, so the lookup by names runs once instead of each frame, and a frame reads only
// the flag's holder. A control whose component or field name is changed while it runs
// keeps the flag it found until then (a tap looks its binding up afresh).
class BoundFlag {
public:
    bool* get(const ObjectRef& target, const std::string& component, const std::string& field);

private:
    bool* flag_ = nullptr;
    ComponentRefBase holder_;  // the component the flag is a member of
    ObjectRef target_;
};

// A switch on an item: a child object with an on/off sprite, a small solid collider (the
// place to tap) and a sound source with its click. A tap (pressed on the switch and
// released on it soon after, with the pointer barely moved) toggles the bound bool
// `field`, or calls the bound argument-free `operation` when one is named; with both,
// it calls the operation and shows the field. `on` follows the bound field every frame
// (so a template or another component switching it shows too), and the sprite follows
// `on` whenever it changes; with only an operation, the switch's own `on` flips at each
// tap.
//
// The switch's object is put on the layer pointer picks skip, so a press on the switch
// picks the item's collider beneath: lay the switch over the item's own collider and the
// same press grabs the item (stickPress). A tap grabs and lets go without moving, then
// flips the switch; a drag that starts on the switch moves the item and flips nothing.
// Presses while the item list is open, while the rope tool is on, or on screen UI are not
// taps, as they grab nothing either.
class ItemSwitch final : public Component {
public:
    static constexpr float kTapSlop = 0.02f;   // pointer travel, as a share of the screen height
    static constexpr float kTapSeconds = 0.5f; // real seconds; held longer, it is a hold

    ObjectRef target;       // carries the bound component (a template writes "/" for its root)
    std::string component;  // the component's type, as content writes it
    std::string field;      // a bool field: a tap toggles it and the look shows it
    std::string operation;  // an argument-free operation a tap calls
    bool on = false;        // what the switch shows
    SpriteRef onSprite, offSprite;

    // What a tap does. Faults (counted, nothing changed) when the binding finds nothing.
    void tap();

    void awake() override;
    void start() override;
    void update() override;

private:
    void pressBegan();
    void showState();

    BoundFlag shown_;
    KeptComponent<SpriteRenderer> look_;
    bool lookSet_ = false;  // the renderer shows lookOn_'s sprite
    bool lookOn_ = false;
    bool armed_ = false;  // a press began on the switch and may still be a tap
    Vec2 pressedAt_;      // screen pixels
    float heldFor_ = 0;   // real seconds since the press
};

// A part of a switchable item that spins while the item's switch is on (a mixer's
// whisks): its object's horizontal scale swings between -1 and +1 by `step` each frame,
// and the sound source on its object loops its hum, pitched to the time scale. Switched
// off it rests at scale 1, silent. Colliders on the spinning object follow the swing and
// keep the contacts they are in.
class ItemSpinner final : public Component {
public:
    ObjectRef target;       // the switch it follows, bound as ItemSwitch binds a field
    std::string component;
    std::string field;
    float step = 0.25f;     // horizontal scale per frame

    void update() override;
    void onDisable() override;

    bool spinning() const { return spinning_; }

private:
    void stop();

    BoundFlag followed_;
    KeptComponent<AudioSource> hum_;
    float direction_ = -1;
    bool spinning_ = false;
};

void registerItemSwitch(TypeRegistry& registry);
void registerItemSpinner(TypeRegistry& registry);

}  // namespace sb
