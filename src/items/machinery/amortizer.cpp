#include "items/machinery/amortizer.h"

#include "frontend/audio/audio_source.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/time.h"
#include "host/world.h"

namespace sb {

void Amortizer::Go() {
    go = true;
    RigidBody& body = *require(getComponent<RigidBody>(), "the shock absorber's rigid body");
    // Drawn one after the other, horizontal first, so a seed repeats the same fling.
    const int a = world().random.range(-kFling, kFling + 1);
    const int b = world().random.range(-kFling, kFling + 1);
    body.setVelocity({static_cast<float>(a), static_cast<float>(b)});
    if (auto* spring = getComponent<AudioSource>()) {  // one without a sound source flies silently
        spring->pitch = time().timeScale();
        spring->play();
    }
    go = false;
}

void registerAmortizer(TypeRegistry& r) {
    r.add<Amortizer>("Amortizer").field("go", &Amortizer::go).operation("Go", &Amortizer::Go);
}

}  // namespace sb
