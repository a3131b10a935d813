#include "items/fire/bure_dim.h"

#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void bureDim::start() {
    scale = world().random.range(kSmallest, kLargest);
    object().setLocalScale({scale, scale});
}

void bureDim::update() {
    timerCount += time().deltaTime();
    if (timerCount > kLifetime) world().destroy(&object());
    // It still rises in the frame it goes: the removal takes effect at the frame's end.
    const Vec2 p = object().localPosition().xy();
    object().setLocalPosition(Vec3{p.x, p.y + kRisePerFrame, 0});
}

void registerBureDim(TypeRegistry& r) { r.add<bureDim>("bureDim").field("timerCount", &bureDim::timerCount); }

}  // namespace sb
