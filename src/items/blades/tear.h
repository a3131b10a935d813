#pragma once
// What the blades and traps share when they tear a figure apart: the blood splash left
// where the figure was touched, and the random throw that scatters its loose parts.
#include <cstddef>

#include "host/math.h"

namespace sb {

class Object;
class Random;
class World;
class stick;
struct Contact;

// The figure whose body part the contact is with, or null when the other side is not a
// body part. A body part without its figure is missing content (a fault).
stick* touchedFigure(const Contact& contact);

// Which entries of a figure's `childrens` a tear takes: all of them, or the even ones.
bool everyEntry(std::size_t entry);
bool evenEntry(std::size_t entry);

// Throws each picked entry's part with its own `scatterForce`, in `childrens` order.
void scatterEntries(stick& figure, bool (*picked)(std::size_t entry));

// The scatter throw of one torn part: (1000 a, 1000 b) with a a whole number from -2 to 1
// and then b one from 0 to 2, each equally likely. So a part flies up and either way, more
// often to the left, and never straight down.
Vec2 scatterForce(Random& random);

// Pushes the part sideways by `force`, to the left or the right with equal chance.
void kickSideways(Object& part, float force);

// An active copy of a blood template at `at`, upright; without one, of the scene
// controller's splash (`krvObject`). The splash removes itself.
void splashAt(World& world, const Object& bloodTemplate, Vec2 at);
void splashAt(World& world, Vec2 at);

}  // namespace sb
