/*
 * Reports to the world when a drawable is enabled or disabled.
 */
#include "frontend/render/drawable.h"

#include "host/world.h"

namespace sb {

void Drawable::onEnable() { world().drawableEnabled(*this, true); }
void Drawable::onDisable() { world().drawableEnabled(*this, false); }

}  // namespace sb
