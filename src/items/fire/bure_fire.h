#pragma once
// Flames that burn: a standing figure with a body part in the fire's trigger loses 2
// points with a cry, through its own damage cooldown. The fire keeps one cooldown of its
// own, 0.4 s of game time, for everything in it: two figures in one fire take turns, and
// the fire burns at most once every 0.4 s in all. Bodies that rest in the flames (asleep)
// still burn: the host keeps giving their stays.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class bureFire final : public Component {
public:
    static constexpr float kCooldown = 0.4f;
    static constexpr float kBurn = 2;

    bool col = false;  // the cooldown runs

    void onTriggerStay(const Contact& contact) override;
    // A fire switched off mid-cooldown loses the routine that would open it again; it
    // starts open when it is switched on, or it would never burn again.
    void onEnable() override;

private:
    Routine WaitAndCanMinus();
};

void registerBureFire(TypeRegistry& registry);

}  // namespace sb
