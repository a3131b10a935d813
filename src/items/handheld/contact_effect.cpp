/*
 * Applies a held item's effect in two stages, both chosen by the item's object name. The first
 * needs a standing figure and deals the cry, the damage and the hook's push. The second runs for
 * limp figures too and handles the spark, the joints and the sound.
 */
#include "items/handheld/contact_effect.h"

#include <string>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/rigidbody.h"
#include "host/world.h"
#include "items/electric/spark.h"
#include "items/handheld/switcher.h"
#include "items/weapons/damage_by_name.h"

namespace sb {

namespace {

constexpr const char* kMiniMixer = "miniMixer(Clone)";
constexpr const char* kHook = "kuka(Clone)";
constexpr const char* kShocker = "soker(Clone)";
constexpr const char* kLighter = "upaljac(Clone)";
constexpr const char* kDrill = "busilica1(Clone)";
constexpr float kMixerDamage = 1.9f;
constexpr float kHookPush = 15000;

// What a held item does to a standing figure it is pushed against, by name.
constexpr DamageByName kContactDamage[] = {
    {"jumper(Clone)", 2.2f},
    {"weapon8(Clone)", 3},
    {kHook, 2},
};

}  // namespace

// Sets the pitch on every play, so a source last heard in slow motion does not keep its old one.
void playItemSound(Component& item) {
    AudioSource& source = *require(item.getComponent<AudioSource>(), "the item's own sound source");
    source.pitch = item.time().timeScale();
    source.play();
}

void contactEffect(Component& item, Object& part, stick& figure) {
    Object& self = item.object();
    const std::string& name = self.name();
    const bool mixer = name == kMiniMixer;
    bool mixerHurt = false;
    // Tested once, so the hook still pushes the part even if its own damage has just made the
    // figure limp.
    if (figure.stay) {
        if (!mixer) {
            cry(figure);
        } else if (require(item.getComponent<Switcher>(), "the mini mixer's switch")->prekidac) {
            figure.minusHealth(kMixerDamage);
            mixerHurt = true;
            cry(figure);
        }
        // Names not in the table lose nothing here; the mini mixer is one, so its 1.9 is not added
        // to.
        if (auto minus = damageFor(kContactDamage, name)) figure.minusHealth(*minus);
        if (name == kHook) {
            RigidBody& body = *require(part.getComponent<RigidBody>(), "rigid body on the body part");
            Vec2 away = part.position() - self.position();
            // A part exactly at the item's position gives no direction and gets no push.
            if (away.length() > 0) body.addForce(away.normalized() * kHookPush);
        }
    }
    // Whether the figure stands or not.
    if (name == kShocker) {
        const Object& torso = *figure.object().child(1);
        Object* spark = makeSpark(item.world(), torso.position(), torso.rotation());
        spark->rotationX = torso.rotationX;
        spark->rotationY = torso.rotationY;
        playItemSound(item);
    } else if (name == kLighter) {
        // Burns without a sound of its own.
    } else if (name == kDrill) {
        figure.deleteJoints();
        playItemSound(item);
    } else if (!mixer || mixerHurt) {
        // The mini mixer sounds only when it has just hurt: switched off, or against a limp
        // figure, it stays silent.
        playItemSound(item);  // the iron and every other item
    }
}

}  // namespace sb
