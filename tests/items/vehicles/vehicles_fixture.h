#pragma once
// A sandbox built in code for the self-driving vehicles: the scene controller, gravity off
// and no floor, so a vehicle's push shows as a clean change of its velocity, and a helper
// that makes a bare vehicle body facing the given way.
#include <string>

#include "game_fixture.h"

namespace sb::test {

class VehiclesTest : public GameTest {
protected:
    static constexpr float kMass = 100;
    static constexpr float kStepSeconds = 0.02f;

    VehiclesTest() {
        makeDisplay();
        world.physics().setGravity({0, 0});
    }

    // A vehicle of component T on a free body of kMass; `scaleX` below 0 mirrors it.
    template <class T>
    T& makeVehicle(const std::string& name, float scaleX = 1, bool withBody = true) {
        Object* o = world.createObject(name);
        o->setLocalScale({scaleX, 1});
        if (withBody) {
            o->addComponent<RigidBody>()->setMass(kMass);
            o->addComponent<BoxCollider>()->setSize({1, 0.5f});
        }
        return *o->addComponent<T>();
    }
    static RigidBody& bodyOf(Component& c) { return *c.getComponent<RigidBody>(); }

    // Frames of 1/60 s until `seconds` of game time have passed, noting at each frame
    // whether `driving` held.
    template <class F>
    std::vector<bool> drive(double seconds, F&& driving) {
        std::vector<bool> seen;
        double until = world.time.time() + seconds - 1e-6;
        while (world.time.time() < until) {
            frames(1);
            seen.push_back(driving());
        }
        return seen;
    }
    // Game time, in frames of 1/60 s, at which `driving` last held; -1 if never.
    static int lastFrame(const std::vector<bool>& seen) {
        for (int i = static_cast<int>(seen.size()) - 1; i >= 0; --i)
            if (seen[static_cast<std::size_t>(i)]) return i + 1;
        return -1;
    }
    // The velocity `frames` frames of a push of `force` give a free body of kMass: each
    // frame's push is spent by the physics step that follows it.
    static float speedAfter(int frames, float force) { return static_cast<float>(frames) * force * kStepSeconds / kMass; }
};

}  // namespace sb::test
