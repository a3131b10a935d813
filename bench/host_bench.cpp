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

// Resting contacts: the same boxes allowed to fall asleep, and one trigger elsewhere that
// listens to stays, so the host walks its contact pairs every step. Nobody listens to the
// boxes' own contacts: asleep, they should cost what sleeping bodies cost.
struct StayCounter : Component {
    int stays = 0;
    void onTriggerStay(const Contact&) override { ++stays; }
};

std::unique_ptr<World> makeSleepingScene(int boxes, bool listened) {
    registerHostTypes(types());
    types().add<StayCounter>("StayCounter");
    auto world = std::make_unique<World>(1);
    Object* floor = world->createObject("floor");
    floor->setPosition({0, -0.5f});
    floor->addComponent<BoxCollider>()->setSize({400, 1});
    // A zone with a box in it, far from the rest: the one pair someone listens to...
    Object* zone = world->createObject("zone");
    zone->setPosition({0, 40});
    zone->addComponent<BoxCollider>()->setSize({4, 4});
    zone->getComponent<BoxCollider>()->setTrigger(true);
    zone->addComponent<StayCounter>();
    Object* inZone = world->createObject("inZone");
    inZone->setPosition({0, 40});
    inZone->addComponent<RigidBody>()->setGravityScale(0);
    inZone->addComponent<BoxCollider>();
    // ...or, with `listened`, the floor too: every resting box then gives it a stay a step.
    if (listened) floor->addComponent<StayCounter>();
    const int columns = 200;
    for (int i = 0; i < boxes; ++i) {
        Object* box = world->createObject("box");
        box->setPosition({-199.0f + 2.0f * (i % columns), 0.5f + 1.05f * (i / columns)});
        box->addComponent<RigidBody>();
        box->addComponent<BoxCollider>();
    }
    for (int i = 0; i < 600; ++i) world->frame(0.02f);  // settle and fall asleep
    return world;
}

// The measured frames only, by name, for callgrind's --toggle-collect.
[[gnu::noinline]] void sleepingFrame(World& world) { world.frame(0.02f); }

void BM_SleepingBodiesFrame(benchmark::State& state) {
    auto world = makeSleepingScene(static_cast<int>(state.range(0)), false);
    for (auto _ : state) sleepingFrame(*world);
}
BENCHMARK(BM_SleepingBodiesFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SleepingBodiesListenedFrame(benchmark::State& state) {
    auto world = makeSleepingScene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) sleepingFrame(*world);
}
BENCHMARK(BM_SleepingBodiesListenedFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
