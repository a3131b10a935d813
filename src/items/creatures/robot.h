#pragma once
// The robot. `Go` switches it on and, the first time, starts its attack routine, which
// runs for as long as the robot exists: every 3 or 4 s of game time a robot that is on
// swings one of its two attacks ("attack1" or "attack2" on its Animator). While it is on,
// a standing figure that comes into its reach (its trigger) loses 1 point, cries at its
// own pitch and the robot clanks (its sound source). `Stop` switches it off; the routine
// keeps its turns, so a later `Go` strikes again at the next turn.
//
// `Strike` belongs to the attack animations' striking frame: the reach is met anew, so a
// figure already standing in it when the blow lands is struck as one that walks in.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Robot final : public Component {
public:
    static constexpr float kDamage = 1;

    bool on = false;  // attacks and hurts

    void Go();
    void Stop();
    void Strike();

    void onTriggerEnter(const Contact& contact) override;

    Routine WaitAndAttack();

    bool attackStarted() const { return started; }

private:
    bool started = false;  // the attack routine runs (it never stops)
};

void registerRobot(TypeRegistry& registry);

}  // namespace sb
