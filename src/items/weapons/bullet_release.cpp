/*
 * Fires one bullet each time its object is enabled: it works out the barrel's direction, places
 * the copy, then exempts it from the rifle's colliders and gives it its velocity.
 */
#include "items/weapons/bullet_release.h"

#include <cmath>

#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

void BulletRelease::onEnable() {
    Object& muzzle = object();
    const Object& round = *require(bullet.get(), "the bullet to release");
    // Transforming +x takes in mirroring: an unrotated muzzle with x scale -1 gives (-1, 0), a
    // heading of 180 degrees.
    Vec2 along = muzzle.localToWorld().applyVector({1, 0});
    // A muzzle scaled to nothing has no direction to normalise, so no bullet leaves.
    if (along.length() == 0) return;
    along = along.normalized();
    const float heading = std::atan2(along.y, along.x) * kRadToDeg;
    Object* shot = world().instantiate(round, Placement{muzzle.position(), heading, nullptr, true});

    // The rifle never stops its own bullet, and the bullet leaves with the rifle's motion.
    Object& rifle = *muzzle.root();
    for (Collider* mine : shot->getComponentsInChildren<Collider>())
        for (Collider* its : rifle.getComponentsInChildren<Collider>(true)) physics().ignoreCollision(*mine, *its);
    Vec2 carried;
    if (const RigidBody* body = muzzle.getComponentInParent<RigidBody>()) carried = body->velocity();
    // Facing right at speed 50, a rifle moving at (2, 0) sends its bullet off at (52, 0).
    require(shot->getComponent<RigidBody>(), "rigid body on the bullet")->setVelocity(carried + along * speed);
}

void registerBulletRelease(TypeRegistry& r) {
    r.add<BulletRelease>("BulletRelease").field("bullet", &BulletRelease::bullet).field("speed", &BulletRelease::speed);
}

}  // namespace sb
