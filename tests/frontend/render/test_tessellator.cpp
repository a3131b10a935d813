#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/render/tessellator.h"

namespace sb {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Extent of the vertices with alpha above/at zero, and checks that indices are sane.
Extent extentOf(const Mesh& m, bool opaqueOnly) {
    Extent e;
    for (const MeshVertex& v : m.vertices) {
        if (opaqueOnly && v.color.a == 0) continue;
        e.x0 = std::min(e.x0, v.x), e.x1 = std::max(e.x1, v.x);
        e.y0 = std::min(e.y0, v.y), e.y1 = std::max(e.y1, v.y);
    }
    return e;
}

void expectValidIndices(const Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (int i : m.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(static_cast<std::size_t>(i), m.vertices.size());
    }
}

float opaqueArea(const Mesh& m) {
    float sum = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        if (a.color.a == 0 || b.color.a == 0 || c.color.a == 0) continue;
        sum += std::fabs(cross(Vec2{b.x - a.x, b.y - a.y}, Vec2{c.x - a.x, c.y - a.y})) * 0.5f;
    }
    return sum;
}

TEST(Tessellator, FilledSquareHasSolidCoreAndOnePixelFeather) {
    for (bool clockwise : {false, true}) {
        Mesh mesh;
        Tessellator t(mesh);
        std::vector<Vec2> sq = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
        if (clockwise) std::reverse(sq.begin(), sq.end());
        t.fillConvex(sq, kRed);
        expectValidIndices(mesh);
        Extent solid = extentOf(mesh, true), all = extentOf(mesh, false);
        // The solid core is inset by half a pixel and the clear rim outset by half.
        EXPECT_FLOAT_EQ(solid.x0, 10.5f);
        EXPECT_FLOAT_EQ(solid.x1, 29.5f);
        EXPECT_FLOAT_EQ(all.x0, 9.5f);
        EXPECT_FLOAT_EQ(all.y1, 30.5f);
        EXPECT_NEAR(opaqueArea(mesh), 19.0f * 19.0f, 1e-3f);
    }
}

TEST(Tessellator, ConcaveFillCoversOnlyThePolygon) {
    Mesh mesh;
    Tessellator t(mesh, 0.0f);  // no feather: the core is exactly the polygon
    const std::vector<Vec2> ell = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
    t.fillPolygon(ell, kRed);
    expectValidIndices(mesh);
    EXPECT_NEAR(opaqueArea(mesh), 30 * 10 + 10 * 20, 1e-2f);
}

TEST(Tessellator, LineCapsReachAsFarAsTheyShould) {
    struct Case {
        LineCap cap;
        float reach;  // how far past the end point the solid part goes
        float tolerance;  // a round cap is a polygon: its tip may fall between vertices
    };
    for (const Case c : {Case{LineCap::Butt, -0.5f, 0.01f}, Case{LineCap::Square, 4.5f, 0.01f}, Case{LineCap::Round, 4.5f, 0.3f}}) {
        Mesh mesh;
        Tessellator t(mesh);
        const Vec2 pts[] = {{20, 50}, {80, 50}};
        t.stroke(pts, false, c.cap, 10.0f, kRed);
        expectValidIndices(mesh);
        Extent solid = extentOf(mesh, true), all = extentOf(mesh, false);
        EXPECT_NEAR(solid.x1, 80 + c.reach, c.tolerance) << static_cast<int>(c.cap);
        EXPECT_NEAR(solid.x0, 20 - c.reach, c.tolerance);
        EXPECT_NEAR(solid.y1, 54.5f, 0.01f);  // half width less half a feather
        EXPECT_NEAR(all.y1, 55.5f, 0.01f);
        EXPECT_NEAR(all.x1, 80 + c.reach + 1.0f, c.tolerance);
    }
}

TEST(Tessellator, SubPixelLinesKeepTheirCoverageAsAlpha) {
    Mesh mesh;
    Tessellator t(mesh);
    const Vec2 pts[] = {{0, 0}, {10, 0}};
    t.stroke(pts, false, LineCap::Butt, 0.25f, kRed);
    std::uint8_t maxAlpha = 0;
    for (const MeshVertex& v : mesh.vertices) maxAlpha = std::max(maxAlpha, v.color.a);
    EXPECT_NEAR(maxAlpha, 255 / 4, 1);
}

TEST(Tessellator, ClosedStrokeJoinsWithoutCaps) {
    Mesh mesh;
    Tessellator t(mesh, 0.0f);
    const Vec2 sq[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    t.stroke(sq, true, LineCap::Round, 2.0f, kRed);
    expectValidIndices(mesh);
    // A 2-wide frame centred on the square: outer 12x12 less inner 8x8, mitred corners.
    EXPECT_NEAR(opaqueArea(mesh), 12 * 12 - 8 * 8, 1e-2f);
    Extent all = extentOf(mesh, false);
    EXPECT_FLOAT_EQ(all.x0, -1.0f);
    EXPECT_FLOAT_EQ(all.x1, 11.0f);
}

TEST(Tessellator, DegenerateInputDrawsNothingOrADot) {
    Mesh mesh;
    Tessellator t(mesh);
    const Vec2 same[] = {{5, 5}, {5, 5}, {5, 5}};
    t.fillConvex(same, kRed);
    t.stroke(same, false, LineCap::Butt, 3.0f, kRed);
    EXPECT_TRUE(mesh.indices.empty());
    t.stroke(same, false, LineCap::Round, 3.0f, kRed);  // a round-capped point is a dot
    EXPECT_FALSE(mesh.indices.empty());
    expectValidIndices(mesh);
}

TEST(Tessellator, CircleDetailGrowsWithScreenSize) {
    EXPECT_EQ(Tessellator::circleSegments(0.1f), 6);  // a dot: a soft blob, a hexagon will do
    EXPECT_LT(Tessellator::circleSegments(10), Tessellator::circleSegments(100));
    EXPECT_LE(Tessellator::circleSegments(1e6f), 128);
}

// However few sides a small disc gets, it covers the circle's area: an eye a few pixels
// across does not shrink.
TEST(Tessellator, DiscsOfAnySizeKeepTheirArea) {
    for (float r : {0.6f, 1.7f, 4.8f, 17.6f, 60.0f}) {
        Mesh mesh;
        Tessellator t(mesh, 0.0f);
        t.fillCircle({100, 100}, r, kRed);
        EXPECT_NEAR(opaqueArea(mesh), 3.14159265f * r * r, 0.01f * 3.14159265f * r * r) << r;
    }
}

TEST(Tessellator, SpriteTintAndMirrorReachTheVertices) {
    Sprite sprite;
    Shape tri;
    tri.kind = ShapeKind::Polygon;
    tri.points = {{0, -1}, {2, 0}, {0, 1}};  // points to +x
    tri.fill = Color{1, 1, 1, 1};
    sprite.shapes.push_back(tri);

    Mesh mesh;
    Tessellator t(mesh);
    // Mirror in x and scale by 10 around (100, 100); tint halves green.
    t.addSprite(sprite, Affine2::trs({100, 100}, 0, {-10, 10}), Color{1, 0.5f, 1, 1});
    expectValidIndices(mesh);
    Extent solid = extentOf(mesh, true);
    EXPECT_LT(solid.x0, 82.0f);  // the tip now points to -x (inset along its mitre)
    EXPECT_GT(solid.x1, 99.0f);
    EXPECT_LT(solid.x1, 100.5f);
    EXPECT_EQ(mesh.vertices[0].color, (Rgba8{255, 128, 255, 255}));
}

}  // namespace
}  // namespace sb
