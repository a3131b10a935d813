#include "items/item_types.h"

namespace sb {

void registerItemControls(TypeRegistry&) {}

}  // namespace sb
