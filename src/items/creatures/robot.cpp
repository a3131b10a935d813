/*
 * Runs the robot's attacks as two halves joined by the `on` flag: a repeating timer that sets
 * animation triggers, and a trigger callback that hurts a standing figure on contact. The timer
 * deals no damage itself; `Strike` renews the reach's contacts so that they arrive at
 * `onTriggerEnter` again.
 */
#include "items/creatures/robot.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "frontend/render/animator.h"
#include "host/physics/collider.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/creatures/touch_hurt.h"

namespace sb {

void Robot::Go() {
    on = true;
    // A second `Go` must not start a second routine, or the attacks would come twice as often.
    if (started) return;
    started = true;
    WaitAndAttack();
}

void Robot::Stop() { on = false; }

Routine Robot::WaitAndAttack() {
    co_await wait(static_cast<float>(world().random.range(3, 5)));
    if (on) {
        const char* attack = world().random.range(0, 2) == 0 ? "attack1" : "attack2";
        if (auto* animator = getComponent<Animator>()) animator->setTrigger(attack);
        else world().reportFault(&object(), "Robot.WaitAndAttack", "missing the robot's Animator");
    }
    // Starting over here draws a new delay for each round, whether or not the robot was on.
    WaitAndAttack();
}

void Robot::Strike() {
    // Switching the reach's triggers off and on again ends their contacts silently and
    // begins them afresh on the next step, with whatever stands in them.
    for (Collider* reach : object().getComponentsInChildren<Collider>()) {
        // A collider that is already disabled is skipped, or the lines below would switch it on.
        if (!reach->isTrigger() || !reach->enabled()) continue;
        reach->setEnabled(false);
        reach->setEnabled(true);
    }
}

void Robot::onTriggerEnter(const Contact& contact) {
    if (!on) return;
    stick* figure = standingFigureTouched(contact);
    if (!figure) return;
    figure->minusHealth(kDamage);
    cry(*figure, CryPitch::Unchanged);
    require(getComponent<AudioSource>(), "the robot's sound source")->play();
}

void registerRobot(TypeRegistry& r) {
    r.add<Robot>("Robot")
        .field("on", &Robot::on)
        .operation("Go", &Robot::Go)
        .operation("Stop", &Robot::Stop)
        .operation("Strike", &Robot::Strike);
}

}  // namespace sb
