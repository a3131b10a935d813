/*
 * Hands the registry to each vehicle component's own registration function, the started family
 * first.
 */
#include "items/item_types.h"
#include "items/vehicles/car_tank.h"
#include "items/vehicles/minecart.h"
#include "items/vehicles/started_vehicle.h"

namespace sb {

void registerVehicles(TypeRegistry& r) {
    registerStartedVehicles(r);
    registerCarTank(r);
    registerMinecart(r);
}

}  // namespace sb
