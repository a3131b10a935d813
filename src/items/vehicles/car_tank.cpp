/*
 * Turns a call into a timed flag and, while it is set, a push per frame.
 */
#include "items/vehicles/car_tank.h"

#include "host/reflect_builder.h"
#include "items/vehicles/drive.h"

namespace sb {

void CarTank::CallGo() {
    go = true;
    WaitAndStopGo();
}

Routine CarTank::WaitAndStopGo() {
    // Called at 0 s and again at 1.5 s, the first routine clears `go` at 2 s.
    co_await wait(kDriveSeconds);
    go = false;
}

void CarTank::update() {
    if (!go) return;
    pushOwnBody(*this, {facesRight(object()) ? force : -force, 0});
}

void registerCarTank(TypeRegistry& r) {
    r.add<CarTank>("CarTank").field("go", &CarTank::go).field("force", &CarTank::force).operation("CallGo", &CarTank::CallGo);
}

}  // namespace sb
