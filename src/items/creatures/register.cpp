/*
 * Adds the alien and robot components to the given registry.
 */
#include "items/creatures/alien.h"
#include "items/creatures/robot.h"
#include "items/item_types.h"

namespace sb {

void registerCreatures(TypeRegistry& r) {
    registerAlien(r);
    registerRobot(r);
}

}  // namespace sb
