#pragma once
// Making an item as an inventory cell makes it. The cells use it, and so does anything
// else that must put an item into the sandbox the way a player would (scripted play).
#include "host/assets.h"
#include "host/math.h"

namespace sb {

class World;
class Object;

// Copies `tmpl` at `position` (depth 100), upright; mirrored (horizontal scale made
// negative) while the scene controller's mirror switch is on; appended to `globalList`;
// `swish`, when set, played on the controller's audioSource; then activated, so the
// copy's components start only once all of this is in place. Returns the copy.
Object* spawnLikeACell(World& world, const Object& tmpl, Vec2 position, const ClipRef& swish = {});

// Where a cell puts its item: the view's horizontal centre, at this height.
constexpr float kSpawnHeight = 1.5f;

}  // namespace sb
