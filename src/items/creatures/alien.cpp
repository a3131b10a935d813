#include "items/creatures/alien.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "frontend/render/animator.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/creatures/touch_hurt.h"

namespace sb {

void Alien::awake() {
    // Scene-wide rules: once a "bug1" has been made, bugs on these layers never collide
    // with each other again, even after it is gone.
    if (object().name() == "bug1(Clone)") {
        physics().ignoreLayerCollision(kWalkLayer, kWalkLayer);
        physics().ignoreLayerCollision(kWalkLayer, kFeelerLayer);
    }
    WaitAndChangeWalk();
    WaitAndPlaySound();
}

void Alien::update() {
    if (!walk) return;  // standing, it slows down through the scene's physics alone
    RigidBody& body = *require(body_.of(*this), "the bug's rigid body");
    body.setVelocity({static_cast<float>(side) * kSpeed, body.velocity().y});
}

Routine Alien::WaitAndChangeWalk() {
    co_await wait(static_cast<float>(world().random.range(2, 10)));
    walk = !walk;
    // A bug without its animation still wanders; the fault is logged and it turns on.
    if (auto* animator = getComponent<Animator>()) animator->setTrigger(walk ? "walk" : "stay");
    else world().reportFault(&object(), "Alien.WaitAndChangeWalk", "missing the bug's Animator");
    side = world().random.range(0, 2) == 0 ? -1 : 1;
    object().setLocalScale({scale * static_cast<float>(side), scale});
    WaitAndChangeWalk();
}

Routine Alien::WaitAndPlaySound() {
    co_await wait(static_cast<float>(world().random.range(7, 14)));
    if (object().name() != "bug2(Clone)") {
        if (auto* voice = getComponent<AudioSource>()) voice->play();
        else world().reportFault(&object(), "Alien.WaitAndPlaySound", "missing the bug's sound source");
    }
    WaitAndPlaySound();
}

void Alien::onTriggerEnter(const Contact& contact) {
    stick* figure = standingFigureTouched(contact);
    if (!figure) return;
    cry(*figure, CryPitch::Unchanged);
    figure->minusHealth(kDamage);
}

void registerAlien(TypeRegistry& r) {
    r.add<Alien>("Alien").field("scale", &Alien::scale);
}

}  // namespace sb
