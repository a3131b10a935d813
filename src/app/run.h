#pragma once
// Running the program: the world, its scenes and the front end the flags choose.
#include "app/options.h"

namespace sb {
class World;
// Registers the scenes the program knows, in scene-number order.
void addScenes(World& world);
// Runs the program as the options say; returns the process exit status.
int run(const Options& options);
}  // namespace sb
