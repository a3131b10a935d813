#include "items/item_types.h"
#include "items/vehicles/car_tank.h"

namespace sb {

void registerVehicles(TypeRegistry& r) {
    registerCarTank(r);
}

}  // namespace sb
