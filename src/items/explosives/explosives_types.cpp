/*
 * Registers the explosive barrel's component with the type registry.
 */
#include "items/explosives/bure_explode.h"
#include "items/item_types.h"

namespace sb {

void registerExplosives(TypeRegistry& r) {
    registerBureExplode(r);
}

}  // namespace sb
