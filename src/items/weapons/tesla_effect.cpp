/*
 * Adds each frame's time to `timer` and destroys its own object once the total passes kLifetime.
 */
#include "items/weapons/tesla_effect.h"

#include "platform/reflect_builder.h"
#include "platform/world.h"

namespace sb {

void teslaEffect::update() {
    timer += time().deltaTime();
    if (timer > kLifetime) world().destroy(&object());
}

void registerTeslaEffect(TypeRegistry& r) {
    r.add<teslaEffect>("teslaEffect").field("timer", &teslaEffect::timer);
}

}  // namespace sb
