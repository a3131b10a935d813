/*
 * Registers the bomb, the explosive barrel and the mortar shell with the type registry.
 */
#include "items/explosives/bomb.h"
#include "items/explosives/bure_explode.h"
#include "items/explosives/mortar_shell.h"
#include "items/item_types.h"

namespace sb {

void registerExplosives(TypeRegistry& r) {
    registerBomb(r);
    registerBureExplode(r);
    registerMinobacacRaketa(r);
}

}  // namespace sb
