#pragma once
// The spark every electric thing shows: a copy of the scene controller's `struja` template
// with one of the first four `strujaEffects` sprites, chosen at random; its `teslaEffect`
// removes it 0.1 s later. Coils, electric objects and the shocker all make them here.
#include "host/math.h"

namespace sb {

class Object;
class World;

// A spark at `at`, rotated `rotation` degrees about the screen normal, active.
Object* makeSpark(World& world, Vec2 at, float rotation);

// A spark somewhere in the box `centre` ± `spread` (each axis uniform, both ends
// included), at a uniformly random angle: x is drawn first, then y, then the angle.
Object* makeScatteredSpark(World& world, Vec2 centre, Vec2 spread);

constexpr int kSparkSprites = 4;  // entries 0..3 of strujaEffects

}  // namespace sb
