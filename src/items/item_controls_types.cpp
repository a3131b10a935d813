/*
 * Registers the item switches, item spinners and held parts in one call.
 */
#include "items/held_part.h"
#include "items/item_control.h"
#include "items/item_types.h"

namespace sb {

void registerItemControls(TypeRegistry& r) {
    registerItemSwitch(r);
    registerItemSpinner(r);
    registerHeldPart(r);
}

}  // namespace sb
