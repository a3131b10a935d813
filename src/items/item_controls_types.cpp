#include "items/item_control.h"
#include "items/item_types.h"

namespace sb {

void registerItemControls(TypeRegistry& r) {
    registerItemSwitch(r);
    registerItemSpinner(r);
}

}  // namespace sb
