/*
 * Passes one registry to the registration function of each of the four carrier components.
 */
#include "items/carriers/skakaonica.h"
#include "items/carriers/traka.h"
#include "items/carriers/vrteska.h"
#include "items/item_types.h"

namespace sb {

void registerCarriers(TypeRegistry& r) {
    registerTraka(r);
    registerTrakaFigures(r);
    registerSkakaonica(r);
    registerVrteska(r);
}

}  // namespace sb
