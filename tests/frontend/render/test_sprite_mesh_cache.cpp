// Sprite meshes are built once and moved: the triangles drawn from the cache are the ones
// tessellating afresh gives, wherever the sprite is, however it turns, mirrored or tinted.
#include <gtest/gtest.h>

#include "frontend/render/draw_list.h"

namespace sb {
namespace {

Sprite boxAndDisc() {
    Sprite s;
    s.name = "box and disc";
    Shape box;
    box.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    box.fill = Color{0.8f, 0.5f, 0.2f, 1};
    box.outline = Color{0.1f, 0.1f, 0.1f, 1};
    box.outlineWidth = 0.05f;
    Shape disc;
    disc.kind = ShapeKind::Circle;
    disc.center = {0.3f, 0.6f};
    disc.radius = 0.25f;
    disc.fill = Color{1, 1, 1, 1};
    s.shapes = {box, disc};
    s.bounds = {{-0.55f, -0.55f}, {0.6f, 0.9f}};
    return s;
}

SpriteInstance at(const Sprite& s, Vec2 position, float rotation, Vec2 scale, Color tint = {}) {
    SpriteInstance i;
    i.sprite = &s;
    i.position = position;
    i.rotation = rotation;
    i.scale = scale;
    i.tint = tint;
    return i;
}

struct Pose {
    Vec2 position;
    float rotation;
    Vec2 scale;
    Color tint;
};

TEST(SpriteMeshCache, DrawsWhatTessellatingAfreshDrawsAndBuildsEachSpriteOnce) {
    const Sprite sprite = boxAndDisc();
    FrameMesher cached, fresh;
    fresh.rebuildEveryFrame = true;
    const Pose poses[] = {
        {{0, 0}, 0, {1, 1}, {}},
        {{1.5f, -0.7f}, 37, {1, 1}, {}},
        {{-2, 1}, 200, {-1, 1}, {}},                     // mirrored
        {{0.4f, 0.2f}, -90, {1, 1}, {1, 0.5f, 0.5f, 0.8f}},  // tinted
    };
    for (const Pose& p : poses) {
        DrawList list;
        list.camera = {{0, 0}, 5, 1280, 720};
        list.add(at(sprite, p.position, p.rotation, p.scale, p.tint));
        const Mesh a = cached.world(list, 1280, 720), b = fresh.world(list, 1280, 720);
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << p.rotation;
        ASSERT_EQ(a.indices, b.indices) << p.rotation;
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_NEAR(a.vertices[i].x, b.vertices[i].x, 0.02f) << p.rotation << " vertex " << i;
            EXPECT_NEAR(a.vertices[i].y, b.vertices[i].y, 0.02f) << p.rotation << " vertex " << i;
            EXPECT_NEAR(a.vertices[i].color.r, b.vertices[i].color.r, 1) << i;
            EXPECT_NEAR(a.vertices[i].color.a, b.vertices[i].color.a, 1) << i;
        }
    }
    // Moving, turning and tinting reuse the one mesh; a mirror is a second one.
    EXPECT_EQ(cached.spriteMeshes().builds(), 2u);

    // Another zoom is another size on screen: a new mesh, so the rims stay a pixel wide.
    DrawList zoomed;
    zoomed.camera = {{0, 0}, 2.5f, 1280, 720};
    zoomed.add(at(sprite, {0, 0}, 0, {1, 1}));
    cached.world(zoomed, 1280, 720);
    EXPECT_EQ(cached.spriteMeshes().builds(), 3u);
}

TEST(SpriteMeshCache, ForgetsMeshesNotDrawnForAWhile) {
    const Sprite sprite = boxAndDisc();
    FrameMesher mesher;
    DrawList one, none;
    one.camera = none.camera = {{0, 0}, 5, 1280, 720};
    one.add(at(sprite, {0, 0}, 0, {1, 1}));
    mesher.world(one, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 1u);
    for (int frame = 0; frame < 60; ++frame) mesher.world(none, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 1u);  // a second without it: kept
    for (int frame = 0; frame < 600; ++frame) mesher.world(none, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 0u);
}

}  // namespace
}  // namespace sb
