#pragma once
// Running the program: the world, its scenes and the front end the flags choose.
#include <string>

#include "app/options.h"

namespace sb {
class World;
class FrameDrawer;
// Draws the world's current frame offscreen at width x height and saves it as a PNG.
bool renderScreenshot(World& world, FrameDrawer& drawer, int width, int height, const std::string& path);
// Runs the program as the options say; returns the process exit status.
int run(const Options& options);
}  // namespace sb
