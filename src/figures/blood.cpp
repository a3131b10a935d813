/*
 * Gives the droplets below this object random sizes and pushes once, then counts frame time until
 * the whole object is destroyed. onEnable opens the count that update keeps.
 */
#include "figures/blood.h"

#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void blood::onEnable() { go = true; }

void blood::start() {
    // The list is also a registered field and may arrive filled; emptying it keeps a droplet from
    // being pushed twice.
    childrens.clear();
    for (Collider* c : object().getComponentsInChildren<Collider>()) childrens.emplace_back(c);
    Random& random = world().random;
    for (auto& droplet : childrens) {
        Object& o = droplet->object();
        scale = random.range(kMinScale, kMaxScale);
        o.setLocalScale({scale, scale});
        // Drawn in this order so a seed gives the same splash every time.
        float x = random.range(-kMaxPush, kMaxPush);
        float y = random.range(-kMaxPush, kMaxPush);
        require(o.getComponent<RigidBody>(), "rigid body on a droplet")->addForce({x, y});
    }
}

void blood::update() {
    if (!go) return;
    // Nothing here resets the timer, so enabling again continues the old count.
    timer += time().deltaTime();
    if (timer > kLifetime) world().destroy(&object());
}

void registerBlood(TypeRegistry& r) {
    r.add<blood>("blood").field("timer", &blood::timer).field("go", &blood::go).field("childrens", &blood::childrens);
}

}  // namespace sb
