#include "app/builtin_scene.h"

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"

namespace sb {

void buildBuiltinScene(World& world) {
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition(Vec3{0, 3, -10});
    cam->addComponent<Camera>()->orthographicSize = 6;

    Object* floor = world.createObject("floor");
    floor->setTag("floor");
    floor->setPosition({0, -1});
    floor->addComponent<BoxCollider>()->setSize({24, 1});

    for (int i = 0; i < 6; ++i) {
        Object* box = world.createObject(i % 2 ? "ball" : "box");
        box->setPosition({-5.0f + 2.0f * i, 3.0f + 1.5f * i});
        box->setLocalRotation(world.random.range(-30.0f, 30.0f));
        box->addComponent<RigidBody>();
        if (i % 2) box->addComponent<CircleCollider>();
        else box->addComponent<BoxCollider>();
    }
}

}  // namespace sb
