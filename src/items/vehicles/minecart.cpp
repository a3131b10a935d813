#include "items/vehicles/minecart.h"

#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/vehicles/drive.h"

namespace sb {

void Minecart::Go() {
    // Drawn at every start, used or not, so the cart's draws do not depend on its setting.
    d = world().random.range(0, 2) == 0 ? -1.0f : 1.0f;
    go = true;
    WaitAndStop();
}

Routine Minecart::WaitAndStop() {
    co_await wait(kDriveSeconds);
    go = false;
}

void Minecart::update() {
    if (!go) return;
    pushOwnBody(*this, {randomSide ? d * velocity : velocity, 0});
}

void registerMinecart(TypeRegistry& r) {
    r.add<Minecart>("Minecart")
        .field("velocity", &Minecart::velocity)
        .field("randomSide", &Minecart::randomSide)
        .field("go", &Minecart::go)
        .operation("Go", &Minecart::Go);
}

}  // namespace sb
