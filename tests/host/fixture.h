#pragma once
// A world with the host types registered, and shorthands for making bodies.
#include <gtest/gtest.h>

#include "host/host_types.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb::test {

class HostTest : public ::testing::Test {
protected:
    HostTest() { registerHostTypes(types()); }

    static constexpr float kFrame = 1.0f / 60.0f;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.input.beginFrame();
            world.frame(kFrame);
        }
    }
    // Exactly one fixed step per frame, for tests that count steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(world.time.fixedDeltaTime() / world.time.timeScale());
    }
    Object* box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool dynamic = true) {
        Object* o = world.createObject(name);
        o->setPosition(pos);
        if (dynamic) o->addComponent<RigidBody>();
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    Object* floor() { return box("floor", {0, -0.5f}, {40, 1}, false); }

    World world{7};
};

}  // namespace sb::test
