/*
 * Runs the self-driving car's timed drive, one step per frame, and registers both car types.
 */
#include "items/machinery/cars.h"

#include "host/fault.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/time.h"

namespace sb {

void Auto::update() {
    if (!go) return;
    timer += time().deltaTime();
    // The test is strict: with 0.5 s frames the timer reads 2.0 on the fourth and still drives, so
    // the fifth ends it.
    if (timer > kDrive) {
        go = false;
        timer = 0;
    }
    require(getComponent<RigidBody>(), "the car's rigid body")->addForce({kPush, 0});
}

void registerCars(TypeRegistry& r) {
    r.add<Auto>("auto").field("go", &Auto::go).field("timer", &Auto::timer);
    r.add<Car>("Car");
}

}  // namespace sb
