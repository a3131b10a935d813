#pragma once
// What the blades and traps share when they tear a figure apart: the blood splash left
// where the figure was touched, and the random throw that scatters its loose parts.
#include "host/math.h"

namespace sb {

class Object;
class Random;
class World;

// The scatter throw of one torn part: (1000 a, 1000 b) with a a whole number from -2 to 1
// and then b one from 0 to 2, each equally likely. So a part flies up and either way, more
// often to the left, and never straight down.
Vec2 scatterForce(Random& random);

// An active copy of a blood template at `at`, upright. The splash removes itself.
void splashAt(World& world, const Object& bloodTemplate, Vec2 at);

}  // namespace sb
