/*
 * Hands the registry to the tesla, struja and tesla effect registration functions in turn.
 */
#include "items/item_types.h"
#include "items/weapons/struja.h"
#include "items/weapons/tesla.h"
#include "items/weapons/tesla_effect.h"

namespace sb {

void registerElectric(TypeRegistry& r) {
    registerTesla(r);
    registerStruja(r);
    registerTeslaEffect(r);
}

}  // namespace sb
