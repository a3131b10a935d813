/*
 * Puts the launcher items into the type registry through one call.
 */
#include "items/item_types.h"
#include "items/launchers/button_global_go.h"

namespace sb {

void registerLaunchers(TypeRegistry& r) { registerButtonGlobalGO(r); }

}  // namespace sb
