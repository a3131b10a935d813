#pragma once
// The behaviour shared by hand-held items: guns, the rocket launcher and the contact items
// (knife, shocker, drill, lamp, tear gas, iron, lighter, hook, jumper, mini mixer...).
// While the player holds one, a shooting item fires on a fixed cadence: child 0 is shown
// for a moment and child 1, the bullet collider, is live for a few hundredths of a second
// (the rocket launcher hides its loaded rocket and switches its collider instead). Held
// items pushed against a figure hurt it by name, with a 0.2 s cooldown of their own; the
// lamp and the light rotors knock standing figures out through their triggers.
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class Object;
class TypeRegistry;
class stick;
class stickPress;

class puska final : public Component {
public:
    static constexpr float kCadence = 0.5f;          // between shots of held time
    static constexpr float kRocketCadence = 1.5f;    // the rocket launcher's
    static constexpr float kContactCooldown = 0.2f;  // between two contact effects
    static constexpr float kColliderLive = 0.05f;    // the bullet collider per shot
    static constexpr float kFlashShown = 0.1f;       // child 0 per shot, from the shot
    static constexpr float kRocketLive = 0.1f;       // the rocket collider per shot
    static constexpr float kRocketReload = 0.5f;     // the rocket reappears, from the shot

    ObjectRef metak;  // the bullet template; no behaviour reads it
    float timer = 0;  // held time to the next shot; also counts the contact cooldown

    void awake() override;  // finds the item's stickPress once
    void update() override;
    void onTriggerEnter(const Contact& contact) override;
    void onCollisionEnter(const Contact& contact) override;

    Routine WaitAndDisableColMetak(int index);
    Routine WaitAndEnableRaketaMetak();

private:
    friend class PuskaProbe;  // tests read the cooldown flag
    bool held() const;
    void shoot();

    float rot_z = 0;  // not used
    Vec3 diff;        // not used
    bool col = false; // the contact cooldown is in force
    Ref<stickPress> press_;  // none on the light rotors, which are never held
};

// Marks the rocket launcher; the rocket's behaviour lives in puska and MetakCol.
class RaketaWeapon final : public Component {};

void registerPuska(TypeRegistry& registry);

}  // namespace sb
