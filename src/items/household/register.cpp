/*
 * Registers the household family's component types by calling the registration function of each
 * item header included here.
 */
#include "items/household/beer.h"
#include "items/household/blunt.h"
#include "items/household/food.h"
#include "items/household/naocare.h"
#include "items/household/teg.h"
#include "items/item_types.h"

namespace sb {

void registerHousehold(TypeRegistry& r) {
    registerBlunt(r);
    registerTeg(r);
    registerNaocare(r);
    registerFood(r);
    registerBeer(r);
}

}  // namespace sb
