#pragma once
// Turns vector art into anti-aliased triangles. Every edge gets a feather strip whose
// alpha falls to 0 over `feather` output units (one pixel when the output is in pixels),
// which is what gives smooth edges from a plain triangle rasteriser.
//
// All primitives take points in output space; addSprite maps a sprite there first, so a
// feather stays one pixel wide at any zoom, rotation or mirror. Buffers are reused
// between calls: one Tessellator per renderer, cleared each frame, allocates nothing
// once warmed up.
#include <cstdint>
#include <span>
#include <vector>

#include "host/affine.h"
#include "assets/color.h"
#include "frontend/render/mesh.h"
#include "assets/sprite.h"

namespace sb {

class Tessellator {
public:
    explicit Tessellator(Mesh& out, float feather = 1.0f) : out_(out), feather_(feather) {}

    void addSprite(const Sprite& sprite, const Affine2& toOutput, Color tint);

    // A filled convex polygon, either winding.
    void fillConvex(std::span<const Vec2> ring, Rgba8 color);
    // A filled simple polygon (concave allowed), either winding; ear clipped.
    void fillPolygon(std::span<const Vec2> ring, Rgba8 color);
    void fillCircle(Vec2 center, float radius, Rgba8 color);
    // A stroke along points; `widths` and `colors` hold one value for the whole path or
    // one per point.
    void stroke(std::span<const Vec2> points, bool closed, LineCap cap, std::span<const float> widths,
                std::span<const Rgba8> colors);
    void stroke(std::span<const Vec2> points, bool closed, LineCap cap, float width, Rgba8 color) {
        stroke(points, closed, cap, std::span<const float>(&width, 1), std::span<const Rgba8>(&color, 1));
    }

    // Segments for a full circle of this radius in output units, so that the chord
    // error stays under about a third of a unit (at least four).
    static int circleSegments(float radius);

private:
    int vertex(Vec2 p, Rgba8 c);
    // An empty `triangles` means convex: fan from the first point.
    void fill(std::span<const Vec2> ring, Rgba8 color, std::span<const std::uint16_t> triangles);
    bool outlinedFill(std::span<const Vec2> ring, Rgba8 fillColor, std::span<const std::uint16_t> triangles,
                      float width, Rgba8 lineColor);
    void roundCap(int center, Vec2 p, Vec2 from, bool clockwise, float inner, float outer, int innerFirst,
                  int outerFirst, int innerLast, int outerLast, Rgba8 c);
    void appendCircle(Vec2 center, float radius, int segments, const Affine2& m);
    void appendCapsule(Vec2 a, Vec2 b, float radius, int segments, const Affine2& m);

    // cos/sin of i * 2pi / n for i < n, built on first use for each n.
    const std::vector<Vec2>& unitCircle(int n);

    Mesh& out_;
    float feather_;
    std::vector<std::vector<Vec2>> circles_;
    // Scratch, reused.
    std::vector<Vec2> ring_, path_, normals_;
    std::vector<float> widths_;
    std::vector<Rgba8> colors_;
    std::vector<std::uint16_t> triangles_;
};

}  // namespace sb
