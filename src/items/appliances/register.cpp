/*
 * Gathers the registration of the appliance component types into one call.
 */
#include "items/appliances/appliance.h"
#include "items/appliances/fotoaparat.h"
#include "items/item_types.h"

namespace sb {

void registerAppliances(TypeRegistry& r) {
    registerHurtingAppliances(r);
    registerFotoaparat(r);
}

}  // namespace sb
