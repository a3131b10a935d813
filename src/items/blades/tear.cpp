#include "items/blades/tear.h"

#include "host/random.h"
#include "host/world.h"

namespace sb {

namespace {
constexpr float kScatter = 1000;
}

Vec2 scatterForce(Random& random) {
    const int a = random.range(-2, 2);
    const int b = random.range(0, 3);
    return {kScatter * static_cast<float>(a), kScatter * static_cast<float>(b)};
}

void splashAt(World& world, const Object& bloodTemplate, Vec2 at) {
    world.instantiate(bloodTemplate, Placement{at, 0.0f, nullptr, true});
}

}  // namespace sb
