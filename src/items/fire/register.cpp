/*
 * Registers the burning barrel, its smoke puffs and its flames with the registry.
 */
#include "items/fire/bure1.h"
#include "items/fire/bure_dim.h"
#include "items/fire/bure_fire.h"
#include "items/item_types.h"

namespace sb {

void registerFire(TypeRegistry& r) {
    registerBure1(r);
    registerBureDim(r);
    registerBureFire(r);
}

}  // namespace sb
