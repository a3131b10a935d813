/*
 * Carries out explosions: finds the colliders in a circle, knocks out figures, arms barrels and
 * pushes bodies, then shows the effect and retires the exploded object. `heavyExplosion` does this
 * for one object, `groupDetonation` for the matching objects around an anchor. Both go through
 * `blast`, which joins the query to the per-collider work, and both hide the object at once but
 * destroy it later.
 */
#include "items/explosives/blast.h"

#include "figures/stick.h"
#include "items/explosives/bure_explode.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "frontend/render/sprite_renderer.h"
#include "host/world.h"

namespace sb {

namespace {
constexpr const char* kNeverPushed = "blood(Clone)";
constexpr const char* kArmedBarrel = "bure2(Clone)";

// A splash's droplets are its root and its children, and the root sits on the layer the
// query skips: the name is looked for up the hierarchy, or the droplets would fly.
bool inBloodSplash(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->name() == kNeverPushed) return true;
    return false;
}
}  // namespace

std::vector<Collider*> blastQuery(World& world, Vec2 centre, float radius) {
    return world.physics().overlapCircleAll(centre, radius);
}

void blastColliders(World& world, const std::vector<Collider*>& found, Vec2 centre, const BlastSpec& spec,
                    const Object* exploding, const KnockedOut& knockedOut) {
    // Handles, since a knocked-out figure's cry or a splash may not outlive the loop's
    // pushes; a collider removed meanwhile is skipped.
    std::vector<Ref<Collider>> colliders(found.begin(), found.end());
    for (const Ref<Collider>& ref : colliders) {
        Collider* c = ref.get();
        if (!c) continue;
        Object& o = c->object();
        if (inBloodSplash(o)) continue;
        // Arming comes before the rigid body check, so a barrel without a body is armed too. The
        // exploding object is left out so that it does not arm itself again.
        if (spec.armsBarrels && o.name() == kArmedBarrel && &o != exploding)
            require(o.getComponent<bureExplode>(), "bureExplode on an explosive barrel")->exp = bureExplode::Armed;
        RigidBody* body = o.getComponent<RigidBody>();
        if (!body) continue;
        if (Object* root = o.parent(); root && isFigureRootName(root->name(), spec.knockOut)) {
            stick* figure = root->getComponent<stick>();
            // A figure that is already limp is not knocked out or reported again, but its parts
            // are still pushed below.
            if (figure && figure->stay) {
                figure->health = 0;
                figure->stayOff();
                if (knockedOut) knockedOut(*c);
            }
        }
        // The push does not weaken with distance: a part 3 right of and 4 above the centre gets
        // 0.6 and 0.8 of the force. It is applied once per collider found, so an object with two
        // colliders in the circle is pushed twice. An object exactly at the centre, such as the
        // exploding one, has no direction and gets no push.
        Vec2 away = o.position() - centre;
        if (away.length() > 0) body->addForce(away.normalized() * spec.force);
    }
}

void blast(World& world, Vec2 centre, const BlastSpec& spec, const Object* exploding, const KnockedOut& knockedOut) {
    blastColliders(world, blastQuery(world, centre, spec.radius), centre, spec, exploding, knockedOut);
}

Object* explosionEffect(World& world, const Object& tmpl, Vec2 at) {
    Object* copy = world.instantiate(tmpl, Placement{at, 0.0f, nullptr, false});
    // The scale is set before the copy is activated, so the effect starts at its full size.
    copy->setLocalScale({kExplosionEffectScale, kExplosionEffectScale});
    copy->setActive(true);
    return copy;
}

void hideExploded(Object& exploded, CollidersOff off) {
    if (auto* sprite = exploded.getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    for (Component* c : exploded.components()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider) continue;
        collider->setEnabled(false);
        // With `First`, colliders after the first one in component order stay enabled until the
        // object is destroyed.
        if (off == CollidersOff::First) break;
    }
}

void heavyExplosion(World& world, Object& exploding, AudioSource& sound, const Object& effect) {
    const Vec2 at = exploding.position();
    blast(world, at, kHeavyBlast, &exploding);
    sound.play();
    explosionEffect(world, effect, at);
    hideExploded(exploding, CollidersOff::First);
    // Removal waits for the length of the clip, since the sound source has to last until the sound
    // ends.
    world.destroy(&exploding, sound.clipLength());
}

void groupDetonation(World& world, Vec2 anchor, const std::function<bool(const Object&)>& matches, float force,
                     const Object& effect, CollidersOff off) {
    // An object found through several of its colliders still explodes once.
    std::vector<ObjectRef> matched;
    // The whole group is gathered before anything explodes, so pushes cannot change who belongs to
    // it. Only objects around the anchor are considered; the later blasts add none.
    for (Collider* c : blastQuery(world, anchor, kGroupRadius)) {
        Object& o = c->object();
        if (!matches(o)) continue;
        bool seen = false;
        for (const ObjectRef& m : matched) seen = seen || m.get() == &o;
        if (!seen) matched.emplace_back(&o);
    }
    const BlastSpec spec{kGroupRadius, force, FigureKinds::All, false};
    for (const ObjectRef& ref : matched) {
        Object* o = ref.get();
        // An earlier blast in this loop may have led to the object's removal, which leaves its
        // handle empty.
        if (!o) continue;
        // The position is read at the object's own turn, and its blast queries the circle around
        // that point afresh.
        Vec2 at = o->position();
        blast(world, at, spec, o);
        AudioSource& sound = *require(o->getComponent<AudioSource>(), "sound source on an exploding object");
        sound.pitch = world.time.timeScale();
        sound.play();
        explosionEffect(world, effect, at);
        hideExploded(*o, off);
        // The object is already hidden; the delay leaves its sound source time to play.
        world.destroy(o, kGroupRemoval);
    }
}

}  // namespace sb
