/*
 * Registers the hand-held items' on/off switch with the type registry.
 */
#include "items/handheld/switcher.h"
#include "items/item_types.h"

namespace sb {

void registerHandheld(TypeRegistry& r) { registerSwitcher(r); }

}  // namespace sb
