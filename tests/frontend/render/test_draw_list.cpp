#include <gtest/gtest.h>

#include "frontend/render/draw_list.h"

namespace sb {
namespace {

// A sprite instance with the fields a test cares about.
SpriteInstance place(const Sprite* s, Vec2 position, float rotation = 0, Vec2 scale = {1, 1}, Color tint = {},
                     int layer = 0, int order = 0) {
    return {.sprite = s, .position = position, .rotation = rotation, .scale = scale, .tint = tint, .sortingLayer = layer, .order = order};
}

TEST(DrawList, SortsByLayerThenOrderThenSubmission) {
    DrawList list;
    struct Item {
        int layer, order;
        bool line;
    };
    // Submitted in this order; expected drawing order by index below.
    const Item items[] = {{2, 0, false}, {1, 5, true}, {1, 5, false}, {1, -3, false}, {0, 100, true}, {2, 0, true}};
    for (const Item& it : items) {
        if (it.line) {
            WorldLine l;
            l.sortingLayer = it.layer, l.order = it.order;
            list.add(l);
        } else {
            SpriteInstance s;
            s.sortingLayer = it.layer, s.order = it.order;
            list.add(s);
        }
    }
    std::vector<DrawList::WorldEntry> sorted;
    list.sortWorld(sorted);
    std::vector<std::uint32_t> sequence;
    for (const auto& e : sorted) sequence.push_back(e.sequence);
    EXPECT_EQ(sequence, (std::vector<std::uint32_t>{4, 3, 1, 2, 0, 5}));
    EXPECT_TRUE(sorted[0].line);
    EXPECT_EQ(sorted[0].index, 1u);  // second line
    EXPECT_EQ(sorted[3].index, 1u);  // second sprite

    list.reset();
    list.sortWorld(sorted);
    EXPECT_TRUE(sorted.empty());
    EXPECT_TRUE(list.screen().empty());
}

TEST(CameraView, MapsWorldToPixelsWithYUp) {
    CameraView cam{{2, 1}, 5, 200, 100};  // 10 pixels per unit
    struct Case {
        Vec2 world, pixel;
    };
    const Case cases[] = {{{2, 1}, {100, 50}}, {{3, 1}, {110, 50}}, {{2, 2}, {100, 40}}, {{-8, -4}, {0, 100}}};
    for (const Case& c : cases) {
        Vec2 p = cam.worldToPixel(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-4f);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-4f);
        Vec2 back = cam.pixelToWorld(c.pixel);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

Sprite unitBox() {
    Sprite s;
    Shape box;
    box.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    box.fill = Color{1, 0, 0, 1};
    s.shapes.push_back(box);
    s.bounds = {{-0.5f, -0.5f}, {0.5f, 0.5f}};
    return s;
}

TEST(FrameMesher, SkipsWhatTheCameraCannotSeeAndBadTransforms) {
    const Sprite box = unitBox();
    DrawList list;
    list.camera = {{0, 0}, 5, 100, 100};
    list.add(place(&box, {100, 0}));                      // far off to the right
    list.add(place(&box, {0, std::nanf("")}));             // broken physics must not draw garbage
    list.add(place(nullptr, {0, 0}));                      // missing sprite
    list.add(place(&box, {0, 0}, 0, {std::numeric_limits<float>::infinity(), 1}));
    FrameMesher mesher;
    EXPECT_TRUE(mesher.world(list, 100, 100).indices.empty());

    list.add(place(&box, {5.4f, 0}));  // only its left edge is in view
    EXPECT_FALSE(mesher.world(list, 100, 100).indices.empty());
}

TEST(FrameMesher, UsesTheOutputSizeNotTheCameraSize) {
    const Sprite box = unitBox();
    DrawList list;
    list.camera = {{0, 0}, 1, 50, 50};  // logical size; the output has twice the pixels
    list.add(place(&box, {0, 0}));
    FrameMesher mesher;
    const Mesh& m = mesher.world(list, 100, 100);
    float x1 = 0;
    for (const MeshVertex& v : m.vertices) x1 = std::max(x1, v.x);
    // Half a unit right of centre at 50 px per unit, plus the half-pixel rim (its width is
    // the cached mesh's, made at a size within 2 % of this one).
    EXPECT_NEAR(x1, 75.5f, 0.01f);
}

// Sprite meshes are built once and moved: the triangles drawn from the cache are the ones
// tessellating afresh gives, wherever the sprite is, however it turns, mirrored or tinted.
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
        list.add(place(&sprite, p.position, p.rotation, p.scale, p.tint));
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
    zoomed.add(place(&sprite, {0, 0}, 0, {1, 1}));
    cached.world(zoomed, 1280, 720);
    EXPECT_EQ(cached.spriteMeshes().builds(), 3u);
}

TEST(SpriteMeshCache, ForgetsMeshesNotDrawnForAWhile) {
    const Sprite sprite = boxAndDisc();
    FrameMesher mesher;
    DrawList one, none;
    one.camera = none.camera = {{0, 0}, 5, 1280, 720};
    one.add(place(&sprite, {0, 0}, 0, {1, 1}));
    mesher.world(one, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 1u);
    for (int frame = 0; frame < 60; ++frame) mesher.world(none, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 1u);  // a second without it: kept
    for (int frame = 0; frame < 600; ++frame) mesher.world(none, 1280, 720);
    EXPECT_EQ(mesher.spriteMeshes().size(), 0u);
}

}  // namespace
}  // namespace sb
