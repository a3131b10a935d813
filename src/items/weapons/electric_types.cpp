#include "items/item_types.h"

namespace sb {

void registerElectric(TypeRegistry&) {}

}  // namespace sb
