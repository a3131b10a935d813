/*
 * Passes the registry to the tearing machines, then to the printer.
 */
#include "items/item_types.h"
#include "items/machines/stampac.h"
#include "items/machines/tearing_machine.h"

namespace sb {

void registerMachines(TypeRegistry& r) {
    registerTearingMachines(r);
    registerStampac(r);
}

}  // namespace sb
