#pragma once
// The scene-wide launchers: the screen buttons that fire the gun tanks, set the driving
// tanks off, detonate the barrels around tank 1 and switch the helicopter and the bell.
// A press on one of those objects records it in its launcher slot of the scene controller
// and shows the slot's button (stickPress); each handler here acts on the recorded object.
// A shot, a start or a detonation uses the recording up (slot emptied, button hidden); a
// switch leaves both, so the same button switches the object back. A handler that finds
// its slot empty, or its object gone, does nothing.
#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class TypeRegistry;
class display;

class buttonGlobalGO final : public Component {
public:
    static constexpr float kBarrelForce = 3000;

    ObjectRef aSource;   // kept for the scene's record; the tanks play their own sounds
    ClipRef audioClip;   // likewise
    ObjectRef explosion; // the detonation's explosions and the gun tanks' muzzle flash
    ObjectRef metak;     // the shell: a Bomb with a rigid body

    void onClickDetonate1();
    void OnClickTank1();
    void OnClickTank2();
    void OnClickTank3();
    void OnClickTank4();
    void OnClickTank5();
    void OnClickTank8();
    void OnClickHeli();
    void OnClickRing();

    // A switch's button shows the state of the object it is shown for, so selecting another
    // helicopter, or a bell switched by the switch on it, does not leave the last toggle's
    // picture on it.
    void update() override;

    // A launcher slot and the button it shows.
    struct Slot {
        ObjectRef display::*object;
        ObjectRef display::*button;
    };
    // A gun tank's shot: the shell d ahead of and h above the tank, pushed with F, its
    // muzzle flash s x s.
    struct GunTank {
        Slot slot;
        float d, h, F, s;
    };

private:
    void shoot(const GunTank& tank);
    void drive(const Slot& slot);
    void toggle(const Slot& slot, bool& flag);
};

void registerButtonGlobalGO(TypeRegistry& registry);

}  // namespace sb
