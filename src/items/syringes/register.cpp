/*
 * Puts the syringe types into the registry through one call.
 */
#include "items/item_types.h"
#include "items/syringes/spric.h"

namespace sb {

void registerSyringes(TypeRegistry& r) { registerSpric(r); }

}  // namespace sb
