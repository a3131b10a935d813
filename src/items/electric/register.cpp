/*
 * Adds the coil, the electric object and the spark's timer to the registry.
 */
#include "items/item_types.h"
#include "items/electric/struja.h"
#include "items/electric/tesla.h"
#include "items/electric/tesla_effect.h"

namespace sb {

void registerElectric(TypeRegistry& r) {
    registerTesla(r);
    registerStruja(r);
    registerTeslaEffect(r);
}

}  // namespace sb
