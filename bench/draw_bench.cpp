// Filling the frame's draw list from the world: 2,000 boxes on rigid bodies, each with a
// sprite, drawn between physics steps (alpha 0.5), half of the sprites on a child object
// so the body-to-child path is measured too.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "host/camera.h"
#include "assets/sprite.h"
#include "frontend/frontend_types.h"
#include "host/host_types.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/reflect.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/render/sprite_renderer.h"
#include "host/world.h"

namespace {

using namespace sb;

const Sprite& crate() {
    static const Sprite s = [] {
        std::string error;
        return *parseSprite(nlohmann::json::parse(R"({"name": "crate", "shapes": [
            {"kind": "polygon", "points": [[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]],
             "fill": "#f6b83c", "outline": "#1a1c22", "outlineWidth": 0.06},
            {"kind": "line", "points": [[-0.33,-0.33],[0.33,0.33]], "width": 0.09, "fill": "#cf8a25"}]})"),
                            nullptr, error);
    }();
    return s;
}

std::unique_ptr<World> makeScene(int boxes) {
    registerHostTypes(types());
    registerFrontendTypes(types());
    auto world = std::make_unique<World>(1);
    world->screen = {1920, 1080};
    Object* cam = world->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 25});
    cam->addComponent<Camera>()->orthographicSize = 30;
    Object* floor = world->createObject("floor");
    floor->setPosition({0, -0.5f});
    floor->addComponent<BoxCollider>()->setSize({400, 1});
    const int columns = 100;
    for (int i = 0; i < boxes; ++i) {
        Object* box = world->createObject("box");
        box->setPosition({-50.0f + 1.05f * (i % columns), 0.5f + 1.05f * (i / columns)});
        box->addComponent<RigidBody>();
        box->addComponent<BoxCollider>();
        Object* art = i % 2 ? world->createObject("art", box) : box;
        auto* r = art->addComponent<SpriteRenderer>();
        r->sprite = {"crate", &crate()};
        r->order = i % 7;
    }
    world->frame(0.02f);
    world->frame(0.01f);  // half way to the next step
    return world;
}

void BM_FillDrawList(benchmark::State& state) {
    auto world = makeScene(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        fillWorld(*world, list);
        benchmark::DoNotOptimize(list.sprites().data());
    }
    state.counters["sprites"] = static_cast<double>(list.sprites().size());
}
BENCHMARK(BM_FillDrawList)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same, followed by turning the list into triangles as the renderer does.
void BM_FillAndMesh(benchmark::State& state) {
    auto world = makeScene(static_cast<int>(state.range(0)));
    DrawList list;
    FrameMesher mesher;
    for (auto _ : state) {
        fillWorld(*world, list);
        benchmark::DoNotOptimize(mesher.world(list, 1920, 1080).vertices.data());
    }
}
BENCHMARK(BM_FillAndMesh)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
