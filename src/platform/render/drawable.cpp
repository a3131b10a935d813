/*
 * Tells the world whenever a drawable is enabled or disabled.
 */
#include "platform/render/drawable.h"

#include "platform/world.h"

namespace sb {

void Drawable::onEnable() { world().drawableEnabled(*this, true); }
void Drawable::onDisable() { world().drawableEnabled(*this, false); }

}  // namespace sb
