#include "items/machinery/sivaca.h"

#include <cmath>

#include "frontend/audio/audio_source.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/time.h"
#include "host/world.h"
#include "items/household/blunt.h"
#include "scene/display.h"

namespace sb {

void Sivaca::GoIspljivanje() {
    if (prekidac) WaitAndIspali();
}

Routine Sivaca::WaitAndIspali() {
    co_await wait(kInterval);
    if (!prekidac) co_return;
    ispali();
    WaitAndIspali();
}

void Sivaca::ispali() {
    Object& self = object();
    // The machine's own +x axis: along its rotation, or against it when it was made
    // mirrored, so the hooks always leave by the needle.
    const Vec2 dir = (self.transformPoint({1, 0}) - self.position()).normalized();
    const float a = std::atan2(dir.y, dir.x) * kRadToDeg;
    display& scene = findDisplay(world());
    const Vec2 from = self.position() - Vec2{kOutX * dir.x, kOutY * dir.y};
    Object& hook = *world().instantiate(*require(scene.heklicaCopy.get(), "the scene controller's heklicaCopy"),
                                        Placement{from, 0.0f, nullptr, true});
    require(hook.getComponent<Heklica>(), "Heklica on the hook")->ispaljeno = true;
    hook.setRotation(a - 180);
    // A machine turned on its side fires from inside its own outline: the hook leaves
    // through it rather than being shoved out sideways.
    for (Collider* mine : hook.getComponentsInChildren<Collider>())
        for (Collider* its : self.getComponentsInChildren<Collider>(true)) physics().ignoreCollision(*mine, *its);
    require(hook.getComponent<RigidBody>(), "the hook's rigid body")->addForce(dir * -kPush);
    scene.globalList.emplace_back(&hook);
    if (auto* thunk = getComponent<AudioSource>()) {  // a machine without one shoots silently
        thunk->pitch = time().timeScale();
        thunk->play();
    }
}

void registerSivaca(TypeRegistry& r) {
    r.add<Sivaca>("Sivaca").field("prekidac", &Sivaca::prekidac).operation("GoIspljivanje", &Sivaca::GoIspljivanje);
}

}  // namespace sb
