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

}  // namespace
}  // namespace sb
