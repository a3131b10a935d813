/*
 * Hands one registry to each machinery item's own function, so the types are added item by item.
 */
#include "items/item_types.h"
#include "items/machinery/amortizer.h"
#include "items/machinery/cars.h"
#include "items/machinery/lifter.h"
#include "items/machinery/sivaca.h"

namespace sb {

void registerMachinery(TypeRegistry& r) {
    registerLifter(r);
    registerAmortizer(r);
    registerSivaca(r);
    registerCars(r);
}

}  // namespace sb
