/*
 * Gathers the heavy family's component types into one registration call.
 */
#include "items/heavy/big_doll.h"
#include "items/heavy/tank.h"
#include "items/item_types.h"

namespace sb {

void registerHeavy(TypeRegistry& r) {
    registerTank(r);
    registerBigDoll(r);
}

}  // namespace sb
