#pragma once
// Checks of host component settings that Box2D would otherwise meet as degenerate shapes
// or bodies. Run on each component once content has set its fields.
#include <optional>
#include <string>
#include <vector>

#include "host/math.h"

namespace sb {

class Component;

struct SettingProblem {
    std::string field;  // the field at fault
    std::string what;   // what was expected
};

// The stated ranges of the numbers first (sizes, offsets, masses, joint settings), then
// the shapes and bodies themselves.
std::optional<SettingProblem> checkSettings(Component& component);
std::optional<SettingProblem> rangeProblem(Component& component);

// A polygon Box2D takes as written: 3 to 8 vertices, simple, convex, with area and no two
// neighbours closer than the physics merges. Empty when it is fine.
std::string polygonProblem(const std::vector<Vec2>& points);

}  // namespace sb
