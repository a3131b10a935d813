#include "items/weapons/puska.h"

#include <initializer_list>
#include <string>

#include "figures/figure_contract.h"
#include "items/weapons/damage_by_name.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "items/weapons/spark.h"
#include "items/weapons/switcher.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect_builder.h"
#include "platform/world.h"

namespace sb {

namespace {

constexpr const char* kRocketLauncher = "weapon6(Clone)";
constexpr const char* kMiniMixer = "miniMixer(Clone)";
constexpr const char* kLamp = "lampa(Clone)";
constexpr const char* kHook = "kuka(Clone)";
constexpr const char* kShocker = "soker(Clone)";
constexpr const char* kLighter = "upaljac(Clone)";
constexpr const char* kDrill = "busilica1(Clone)";
constexpr float kMixerDamage = 1.9f;

bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// Items that never shoot, by tag; their contact cooldown still runs.
bool neverShoots(const Object& item) { return oneOf(item.tag(), {"noz", "soker", "busilica", "lampa", "suzavac"}); }

// Items whose collisions do nothing (the lamp works through its trigger).
bool inertOnCollision(const Object& item) {
    return item.compareTag("gun") || oneOf(item.name(), {kLamp, "laser1(Clone)", "suzavac(Clone)"});
}

// The light rotors are objects inside a template, not copies, and never held.
bool isLightRotor(const Object& item) { return oneOf(item.name(), {"lightRot", "lightRot2"}); }

// What a held item does to a standing figure it is pushed against, by name.
constexpr DamageByName kContactDamage[] = {
    {"jumper(Clone)", 2.2f},
    {"weapon8(Clone)", 3},
    {kHook, 2},
};

}  // namespace

void puska::awake() { press_ = getComponent<stickPress>(); }

bool puska::held() const {
    // An item without stickPress (a light rotor inside a machine) is never held.
    const stickPress* press = press_.get();
    return press && press->press;
}

void puska::playOwnSound() {
    AudioSource& source = *require(getComponent<AudioSource>(), "the item's own sound source");
    source.pitch = time().timeScale();
    source.play();
}

void puska::update() {
    Object& self = object();
    if (self.compareTag("noPress")) return;
    const float dt = time().deltaTime();
    if (col) {
        timer += dt;
        if (timer > kContactCooldown) {
            timer = 0;
            col = false;
        }
    }
    if (!held() || neverShoots(self)) return;
    // During a contact cooldown the timer advances twice per frame: once above, once here.
    timer += dt;
    if (timer > (self.name() == kRocketLauncher ? kRocketCadence : kCadence)) shoot();
}

void puska::shoot() {
    Object& self = object();
    if (self.name() == kRocketLauncher) {
        self.child(0)->setActive(false);
        require(self.child(1)->getComponent<Collider>(), "the rocket's collider")->setEnabled(true);
        WaitAndEnableRaketaMetak();
    } else {
        self.child(0)->setActive(true);
        self.child(1)->setActive(true);
        WaitAndDisableColMetak(0);
    }
    playOwnSound();
    timer = 0;
}

Routine puska::WaitAndDisableColMetak(int index) {
    co_await wait(kColliderLive);
    object().child(1)->setActive(false);
    co_await wait(kFlashShown - kColliderLive);
    object().child(static_cast<std::size_t>(index))->setActive(false);
}

Routine puska::WaitAndEnableRaketaMetak() {
    co_await wait(kRocketLive);
    require(object().child(1)->getComponent<Collider>(), "the rocket's collider")->setEnabled(false);
    co_await wait(kRocketReload - kRocketLive);
    object().child(0)->setActive(true);
}

void puska::onCollisionEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part) || col) return;
    if (inertOnCollision(object()) || !held()) return;
    contactEffect(part, *require(owningFigure(part), "the figure owning the body part"));
    col = true;
}

void puska::contactEffect(Object& part, stick& figure) {
    Object& self = object();
    const std::string& name = self.name();
    const bool mixer = name == kMiniMixer;
    bool mixerHurt = false;
    if (figure.stay) {
        if (!mixer) {
            cry(figure);
        } else if (require(getComponent<Switcher>(), "the mini mixer's switch")->prekidac) {
            figure.minusHealth(kMixerDamage);
            mixerHurt = true;
            cry(figure);
        }
        if (auto minus = damageFor(kContactDamage, name)) figure.minusHealth(*minus);
        if (name == kHook) {
            RigidBody& body = *require(part.getComponent<RigidBody>(), "rigid body on the body part");
            Vec2 away = part.position() - self.position();
            if (away.length() > 0) body.addForce(away.normalized() * kHookPush);
        }
    }
    // Whether the figure stands or not.
    if (name == kShocker) {
        const Object& torso = *figure.object().child(1);
        Object* spark = makeSpark(world(), torso.position(), torso.rotation());
        spark->rotationX = torso.rotationX;
        spark->rotationY = torso.rotationY;
        playOwnSound();
    } else if (name == kLighter) {
        // Burns without a sound of its own.
    } else if (name == kDrill) {
        figure.deleteJoints();
        playOwnSound();
    } else if (!mixer || mixerHurt) {
        playOwnSound();  // the iron and every other item
    }
}

void puska::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isBodyPart(part)) return;
    Object& self = object();
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    if (isLightRotor(self)) {
        if (!figure.stay) return;
        cry(figure, CryPitch::Unchanged);
        figure.stayOff();
        playOwnSound();
        return;
    }
    if (!figure.stay || !held()) return;
    cry(figure, CryPitch::Unchanged);
    if (self.name() == kLamp) {
        figure.stayOff();
        playOwnSound();
    }
}

void registerPuska(TypeRegistry& r) {
    r.add<puska>("puska").field("metak", &puska::metak).field("timer", &puska::timer);
    r.add<RaketaWeapon>("RaketaWeapon");
}

}  // namespace sb
