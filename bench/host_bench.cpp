// Host cost per frame against the Box2D step alone, on the same world: 2,000 boxes
// resting on a floor, kept awake so the step does its full work every time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "host/host_types.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace {

using namespace sb;

// A behaviour that listens to contacts the way items do, so that the host's event work
// is part of what is measured.
struct Toucher : Component {
    int touches = 0;
    void onCollisionEnter(const Contact&) override { ++touches; }
};

std::unique_ptr<World> makeScene(int boxes) {
    registerHostTypes(types());
    types().add<Toucher>("Toucher");
    auto world = std::make_unique<World>(1);
    world->physics().b2().SetAllowSleeping(false);
    Object* floor = world->createObject("floor");
    floor->setPosition({0, -0.5f});
    floor->addComponent<BoxCollider>()->setSize({400, 1});
    const int columns = 200;
    for (int i = 0; i < boxes; ++i) {
        Object* box = world->createObject("box");
        box->setPosition({-199.0f + 2.0f * (i % columns), 0.5f + 1.05f * (i / columns)});
        box->addComponent<RigidBody>();
        box->addComponent<BoxCollider>();
        if (i % 10 == 0) box->addComponent<Toucher>();
    }
    for (int i = 0; i < 180; ++i) world->frame(0.02f);  // settle the stacks
    return world;
}

void BM_HostFrame(benchmark::State& state) {
    auto world = makeScene(static_cast<int>(state.range(0)));
    for (auto _ : state) world->frame(0.02f);  // exactly one fixed step per frame
}
BENCHMARK(BM_HostFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Box2DStepAlone(benchmark::State& state) {
    auto world = makeScene(static_cast<int>(state.range(0)));
    for (auto _ : state) world->physics().b2().Step(0.02f, 8, 3);
}
BENCHMARK(BM_Box2DStepAlone)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
