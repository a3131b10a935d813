#include "items/item_types.h"

namespace sb {

void registerHeldWeapons(TypeRegistry&) {}

}  // namespace sb
