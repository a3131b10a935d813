/*
 * Drives held items from one timer: each frame it first advances any contact cooldown, then, for a
 * held item that shoots, gathers time until a shot is due. A shot switches the item's first two
 * children and leaves a timed routine to switch them back. Collisions go to `contactEffect` and
 * start the cooldown, while triggers make standing figures cry or knock them out. Tags and object
 * names choose between these paths, so renaming or retagging an item changes what it does.
 */
#include "items/weapons/puska.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "items/handheld/contact_effect.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

namespace {

constexpr const char* kRocketLauncher = "weapon6(Clone)";
constexpr const char* kLamp = "lampa(Clone)";

bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

const TagId noPressTag{"noPress"};
const TagId neverShootingTags[] = {TagId{"noz"}, TagId{"soker"}, TagId{"busilica"}, TagId{"lampa"}, TagId{"suzavac"}};

// Items that never shoot, by tag; their contact cooldown still runs.
bool neverShoots(const Object& item) {
    return std::ranges::any_of(neverShootingTags, [&](TagId t) { return item.hasTag(t); });
}

// Items whose collisions do nothing (the lamp works through its trigger).
bool inertOnCollision(const Object& item) {
    return item.compareTag("gun") || oneOf(item.name(), {kLamp, "laser1(Clone)", "suzavac(Clone)"});
}

// The light rotors are objects inside a template, not copies, and never held.
bool isLightRotor(const Object& item) { return oneOf(item.name(), {"lightRot", "lightRot2"}); }

}  // namespace

void puska::awake() { press_ = getComponent<stickPress>(); }

bool puska::held() const {
    // An item without stickPress (a light rotor inside a machine) is never held.
    const stickPress* press = press_.get();
    return press && press->press;
}

void puska::update() {
    Object& self = object();
    if (self.hasTag(noPressTag)) return;
    const float dt = time().deltaTime();
    if (col) {
        timer += dt;
        if (timer > kContactCooldown) {
            // The timer is shared, so the end of a cooldown also discards time gathered towards
            // the next shot.
            timer = 0;
            col = false;
        }
    }
    // Letting go does not clear the timer: 0.3 s of one hold counts towards the shot in the next.
    if (!held() || neverShoots(self)) return;
    // During a contact cooldown the timer advances twice per frame: once above, once here.
    timer += dt;
    // The timer must pass the cadence, and `shoot` drops the excess: frames of 0.04 s give a shot
    // every 13 frames, or 0.52 s.
    if (timer > (self.name() == kRocketLauncher ? kRocketCadence : kCadence)) shoot();
}

void puska::shoot() {
    Object& self = object();
    if (self.name() == kRocketLauncher) {
        self.child(0)->setActive(false);
        // The rocket's child 1 stays active and only its collider is toggled, unlike the other
        // items' child 1.
        require(self.child(1)->getComponent<Collider>(), "the rocket's collider")->setEnabled(true);
        WaitAndEnableRaketaMetak();
    } else {
        self.child(0)->setActive(true);
        self.child(1)->setActive(true);
        WaitAndDisableColMetak(0);
    }
    playItemSound(*this);
    timer = 0;
}

Routine puska::WaitAndDisableColMetak(int index) {
    co_await wait(kColliderLive);
    object().child(1)->setActive(false);
    // Waits only the remaining 0.05 s, so that child goes dark 0.1 s after the shot.
    co_await wait(kFlashShown - kColliderLive);
    // Must happen before the next shot: a `BulletRelease` on child 0 fires on being enabled, which
    // showing an already active child would not cause.
    object().child(static_cast<std::size_t>(index))->setActive(false);
}

Routine puska::WaitAndEnableRaketaMetak() {
    co_await wait(kRocketLive);
    require(object().child(1)->getComponent<Collider>(), "the rocket's collider")->setEnabled(false);
    // The rocket is back 0.5 s after the shot, well before the next at 1.5 s.
    co_await wait(kRocketReload - kRocketLive);
    object().child(0)->setActive(true);
}

void puska::onCollisionEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part) || col) return;
    if (inertOnCollision(object()) || !held()) return;
    contactEffect(*this, part, *require(owningFigure(part), "the figure owning the body part"));
    // Set only after an effect, so contacts turned away above start no cooldown.
    col = true;
}

void puska::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    Object& self = object();
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    // Handled before the hold check below, which a rotor, having no `stickPress`, could not pass.
    if (isLightRotor(self)) {
        if (!figure.stay) return;
        cry(figure, CryPitch::Unchanged);
        figure.stayOff();
        playItemSound(*this);
        return;
    }
    // Past this point any held item's trigger draws a cry, but only the lamp knocks the figure
    // out.
    if (!figure.stay || !held()) return;
    cry(figure, CryPitch::Unchanged);
    if (self.name() == kLamp) {
        figure.stayOff();
        playItemSound(*this);
    }
}

void registerPuska(TypeRegistry& r) {
    r.add<puska>("puska").field("metak", &puska::metak).field("timer", &puska::timer);
    r.add<RaketaWeapon>("RaketaWeapon");
}

}  // namespace sb
