/*
 * Adds up frame times and destroys the spark's object on the first frame that passes the limit.
 */
#include "items/electric/tesla_effect.h"

#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void teslaEffect::update() {
    timer += time().deltaTime();
    if (timer > kLifetime) world().destroy(&object());
}

void registerTeslaEffect(TypeRegistry& r) {
    r.add<teslaEffect>("teslaEffect").field("timer", &teslaEffect::timer);
}

}  // namespace sb
