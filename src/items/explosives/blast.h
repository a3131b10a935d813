#pragma once
// The one area effect of every explosion, the explosion effect and the group detonation.
// Bombs, barrels, mortar shells, the rocket launcher and the detonation button all go off
// through these; they differ only in the parameters.
#include <functional>
#include <vector>

#include "figures/figure_contract.h"
#include "host/math.h"

namespace sb {

class AudioSource;
class Collider;
class Object;
class World;

struct BlastSpec {
    float radius = 6;
    float force = 0;
    FigureKinds knockOut = FigureKinds::All;  // standing figures of these root names go limp
    bool armsBarrels = false;                 // "bure2(Clone)" in range are armed (exp = 1)
};

// Called for each figure the blast knocks out, with the collider that found it.
using KnockedOut = std::function<void(Collider& found)>;

// Every collider overlapping the circle, over the default layers, in the query's order.
std::vector<Collider*> blastQuery(World& world, Vec2 centre, float radius);

// The blast over colliders already found: each is skipped when it is part of a blood
// splash (an object named "blood(Clone)" or a droplet below one), may arm a barrel (never
// `exploding` itself), and its own object's rigid body is pushed away from `centre` with
// `spec.force` (not at all when exactly at the centre) after a standing figure of the
// knocked-out kinds above it lost its health and went limp. Per collider, so a body found
// through two colliders is pushed twice.
void blastColliders(World& world, const std::vector<Collider*>& found, Vec2 centre, const BlastSpec& spec,
                    const Object* exploding, const KnockedOut& knockedOut = {});

// The query and the blast together.
void blast(World& world, Vec2 centre, const BlastSpec& spec, const Object* exploding,
           const KnockedOut& knockedOut = {});

// A copy of the explosion template at `at`, upright, scaled 4 x 4, active. The template
// animates and removes itself.
Object* explosionEffect(World& world, const Object& tmpl, Vec2 at);
constexpr float kExplosionEffectScale = 4;

// Which colliders an exploded object loses.
enum class CollidersOff { All, First };

// The group detonation: every object within 6 of `anchor` that `matches` explodes at its
// own position (blast radius 6, force `force`, all six figure kinds, no arming), plays its
// own sound source at the time-scale pitch, shows the explosion effect, hides its sprite,
// loses its colliders and is removed 2 s later.
void groupDetonation(World& world, Vec2 anchor, const std::function<bool(const Object&)>& matches, float force,
                     const Object& effect, CollidersOff off);
constexpr float kGroupRadius = 6;
constexpr float kGroupRemoval = 2;

// What a spent exploding object leaves: its sprite hidden, its colliders off.
void hideExploded(Object& exploded, CollidersOff off);

// Explosive barrels and mortar shells blast wider and harder, knock out only the first
// three figure kinds and arm the barrels around them.
constexpr BlastSpec kHeavyBlast{7, 10000, FigureKinds::FirstThree, true};

// A barrel's or a mortar shell's explosion: the heavy blast around `exploding` (which it
// never arms), then `sound` plays at the pitch it has, the effect shows, the sprite and
// the first collider go off, and the object is removed once the sound has played.
void heavyExplosion(World& world, Object& exploding, AudioSource& sound, const Object& effect);

}  // namespace sb
