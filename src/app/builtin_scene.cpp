/*
 * Fills a world with a fixed starting scene: an orthographic camera, a back wall, a floor that has
 * a collider but no rigid body, and six items that have both. Visible objects get their picture
 * through show(), whose layer and order settle what overlaps what. The tilt of each item is drawn
 * from the world's own random source.
 */
#include "app/builtin_scene.h"

#include "app/builtin_sprites.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world.h"

namespace sb {

namespace {

void show(Object& o, const SpriteRef& sprite, SortingLayer layer, int order = 0) {
    auto* r = o.addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = layer;
    r->order = order;
}

}  // namespace

void buildBuiltinScene(World& world) {
    const BuiltinSprites& art = builtinSprites();

    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition(Vec3{0, 3, -10});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 6;
    camera->backgroundColor = kRoomBackground;

    Object* wall = world.createObject("backdrop");
    wall->setPosition({0, -0.5f});
    show(*wall, art.backdrop, SortingLayer::Bg);

    Object* floor = world.createObject("floor");
    floor->setTag("floor");
    // Centred at -1 and 1 unit high, the floor has its top at -0.5, level with the backdrop's
    // bottom edge.
    floor->setPosition({0, -1});
    floor->addComponent<BoxCollider>()->setSize({24, 1});
    show(*floor, art.floor, SortingLayer::Walls);

    for (int i = 0; i < 6; ++i) {
        Object* box = world.createObject(i % 2 ? "ball" : "box");
        // Positions climb from (-5, 3) to (5, 10.5), so the items start apart.
        box->setPosition({-5.0f + 2.0f * i, 3.0f + 1.5f * i});
        box->setLocalRotation(world.random.range(-30.0f, 30.0f));
        box->addComponent<RigidBody>();
        if (i % 2) box->addComponent<CircleCollider>();
        else box->addComponent<BoxCollider>();
        show(*box, i % 2 ? art.ball : art.box, SortingLayer::Items, i);
    }
}

}  // namespace sb
