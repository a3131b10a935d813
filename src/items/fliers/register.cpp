/*
 * Registers the helicopter, the small copter, the helicopter's rotor and the mortar with the type
 * registry.
 */
#include "items/fliers/copter.h"
#include "items/fliers/copter_propeler.h"
#include "items/fliers/heli.h"
#include "items/fliers/minobacac.h"
#include "items/item_types.h"

namespace sb {

void registerFliers(TypeRegistry& r) {
    registerHeli(r);
    registerCopter(r);
    registerCopterPropeler(r);
    registerMinobacac(r);
}

}  // namespace sb
