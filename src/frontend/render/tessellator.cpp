#include "frontend/render/tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/triangulate.h"

namespace sb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Joins sharper than this spike out far; limit the mitre to this many half widths.
constexpr float kMiterLimit = 3.0f;

Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }

// The offset that keeps a strip's edges parallel to both segments at a join.
Vec2 miter(Vec2 n0, Vec2 n1) {
    Vec2 m = (n0 + n1) * 0.5f;
    float l2 = m.lengthSquared();
    if (l2 < 1e-6f) return n1;  // a full U-turn has no mitre
    return m * std::min(1.0f / l2, kMiterLimit * kMiterLimit);
}

// `from` turned by the angle whose cosine and sine are `cs` (clockwise when asked).
Vec2 turn(Vec2 from, Vec2 cs, bool clockwise) {
    const float s = clockwise ? -cs.y : cs.y;
    return {from.x * cs.x - from.y * s, from.x * s + from.y * cs.x};
}

Rgba8 clear(Rgba8 c) {
    c.a = 0;
    return c;
}

float ringArea(std::span<const Vec2> ring) {
    float a = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) a += cross(ring[i], ring[(i + 1) % n]);
    return a * 0.5f;
}

}  // namespace

int Tessellator::circleSegments(float radius) {
    // A chord may fall a third of a pixel inside the curve: the one-pixel feather over the
    // edge hides that. A dot a pixel or two across is a soft blob, a hexagon will do.
    constexpr float kTolerance = 0.35f;
    constexpr int kFewest = 6, kMost = 128;
    if (!(radius > kTolerance)) return kFewest;
    float step = 2.0f * std::acos(1.0f - kTolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(2.0f * kPi / step)), kFewest, kMost);
}

const std::vector<Vec2>& Tessellator::unitCircle(int n) {
    n = std::clamp(n, 1, 256);
    if (circles_.size() <= static_cast<std::size_t>(n)) circles_.resize(static_cast<std::size_t>(n) + 1);
    std::vector<Vec2>& table = circles_[static_cast<std::size_t>(n)];
    if (table.empty()) {
        for (int i = 0; i < n; ++i) {
            const float ang = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            table.push_back({std::cos(ang), std::sin(ang)});
        }
    }
    return table;
}

int Tessellator::vertex(Vec2 p, Rgba8 c) {
    out_.vertices.push_back({p.x, p.y, c, 0, 0});
    return static_cast<int>(out_.vertices.size() - 1);
}

void Tessellator::fillConvex(std::span<const Vec2> ring, Rgba8 color) { fill(ring, color, {}); }

void Tessellator::fillPolygon(std::span<const Vec2> ring, Rgba8 color) {
    triangulate(ring, triangles_);
    fill(ring, color, triangles_);
}

void Tessellator::fillCircle(Vec2 center, float radius, Rgba8 color) {
    if (!(radius > 0)) return;
    ring_.clear();
    appendCircle(center, radius, circleSegments(radius), Affine2{});
    fillConvex(ring_, color);
}

// Solid core inset by half a feather, transparent rim outset by half a feather, so the
// blended edge sits on the true outline.
void Tessellator::fill(std::span<const Vec2> ring, Rgba8 color, std::span<const std::uint16_t> triangles) {
    const std::size_t n = ring.size();
    if (n < 3) return;
    float area = ringArea(ring);
    if (!(std::fabs(area) > 1e-6f)) return;
    const float outward = area > 0 ? -1.0f : 1.0f;  // left normal points inward on a counter-clockwise ring

    normals_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = ring[(i + 1) % n] - ring[i];
        float len = d.length();
        normals_[i] = len > 1e-6f ? leftNormal(d / len) * outward : Vec2{};
    }
    for (std::size_t k = 0; k < 2 * n; ++k) {  // zero-length edges borrow a neighbour's normal
        std::size_t i = k % n;
        if (normals_[i] == Vec2{}) normals_[i] = normals_[(i + n - 1) % n];
    }

    const float h = feather_ * 0.5f;
    const Rgba8 rim = clear(color);
    const int base = static_cast<int>(out_.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 m = miter(normals_[(i + n - 1) % n], normals_[i]);
        vertex(ring[i] - m * h, color);
        vertex(ring[i] + m * h, rim);
    }
    auto inner = [&](std::size_t i) { return base + 2 * static_cast<int>(i); };
    const bool usable = triangles.size() % 3 == 0 &&
                        std::all_of(triangles.begin(), triangles.end(), [n](std::uint16_t t) { return t < n; });
    if (triangles.empty() || !usable) {
        for (std::size_t i = 1; i + 1 < n; ++i) out_.indices.insert(out_.indices.end(), {inner(0), inner(i), inner(i + 1)});
    } else {
        for (std::uint16_t t : triangles) out_.indices.push_back(inner(t));
    }
    for (std::size_t i = 0; i < n; ++i) {
        int a = inner(i), b = inner((i + 1) % n);
        out_.indices.insert(out_.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

// An outline over a fill in one strip (for opaque art): per point the outline's clear outer
// rim, its core, and an inner rim that runs from the outline's colour into the fill's
// instead of into clear over the fill (the same colours, blended by interpolation rather
// than by alpha); the fill's triangles take the inner rim's points. Two thirds of the
// vertices of a fill and a stroke drawn one over the other, and the fill's own feather,
// which the outline covers anyway, goes. False when it cannot stand in for the two.
bool Tessellator::outlinedFill(std::span<const Vec2> ring, Rgba8 fillColor, std::span<const std::uint16_t> triangles,
                               float width, Rgba8 lineColor) {
    const std::size_t n = ring.size();
    if (n < 3 || !(width >= feather_)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((ring[(i + 1) % n] - ring[i]).lengthSquared() < 1e-8f) return false;
    const float area = ringArea(ring);
    if (!(std::fabs(area) > 1e-6f)) return false;
    const bool usable = triangles.size() % 3 == 0 &&
                        std::all_of(triangles.begin(), triangles.end(), [n](std::uint16_t t) { return t < n; });
    if (!triangles.empty() && !usable) return false;

    const float inward = area > 0 ? 1.0f : -1.0f;  // the left normal points in on a counter-clockwise ring
    normals_.resize(n);
    for (std::size_t i = 0; i < n; ++i) normals_[i] = leftNormal((ring[(i + 1) % n] - ring[i]).normalized()) * inward;
    const float h = feather_ * 0.5f, core = width * 0.5f - h, outer = width * 0.5f + h;
    const int base = static_cast<int>(out_.vertices.size());
    // Per point, from outside in: clear rim, outline core (two), the fill's edge.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 m = miter(normals_[(i + n - 1) % n], normals_[i]), p = ring[i];
        vertex(p - m * outer, clear(lineColor));
        vertex(p - m * core, lineColor);
        vertex(p + m * core, lineColor);
        vertex(p + m * outer, fillColor);
    }
    auto at = [&](std::size_t i, int k) { return base + 4 * static_cast<int>(i % n) + k; };
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            out_.indices.insert(out_.indices.end(),
                                {at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i, k), at(i + 1, k + 1), at(i + 1, k)});
    if (triangles.empty()) {
        for (std::size_t i = 1; i + 1 < n; ++i) out_.indices.insert(out_.indices.end(), {at(0, 3), at(i, 3), at(i + 1, 3)});
    } else {
        for (std::uint16_t t : triangles) out_.indices.push_back(at(t, 3));
    }
    return true;
}

void Tessellator::stroke(std::span<const Vec2> points, bool closed, LineCap cap, std::span<const float> widths,
                         std::span<const Rgba8> colors) {
    if (points.empty() || widths.empty() || colors.empty()) return;
    auto widthAt = [&](std::size_t i) { return widths.size() == points.size() ? widths[i] : widths[0]; };
    auto colorAt = [&](std::size_t i) { return colors.size() == points.size() ? colors[i] : colors[0]; };

    // Drop repeated points: they have no direction.
    path_.clear();
    widths_.clear();
    colors_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!path_.empty() && (points[i] - path_.back()).lengthSquared() < 1e-8f) continue;
        path_.push_back(points[i]);
        widths_.push_back(std::max(widthAt(i), 0.0f));
        colors_.push_back(colorAt(i));
    }
    if (closed && path_.size() > 1 && (path_.front() - path_.back()).lengthSquared() < 1e-8f) {
        path_.pop_back();
        widths_.pop_back();
        colors_.pop_back();
    }
    const std::size_t n = path_.size();
    if (n == 1) {
        if (cap == LineCap::Round) fillCircle(path_[0], widths_[0] * 0.5f, colors_[0]);
        return;
    }
    if (closed && n < 3) closed = false;

    const std::size_t segments = closed ? n : n - 1;
    normals_.resize(segments);
    for (std::size_t s = 0; s < segments; ++s) normals_[s] = leftNormal((path_[(s + 1) % n] - path_[s]).normalized());

    const float h = feather_ * 0.5f;
    const int base = static_cast<int>(out_.vertices.size());
    // Per point: outer left (clear), inner left, inner right, outer right (clear).
    for (std::size_t i = 0; i < n; ++i) {
        float w = widths_[i];
        Rgba8 c = colors_[i];
        if (w < feather_) {  // thinner than a pixel: a one-pixel line with the same coverage
            c.a = static_cast<std::uint8_t>(c.a * (w / feather_));
            w = feather_;
        }
        const float core = w * 0.5f - h, outer = w * 0.5f + h;
        Vec2 m;
        if (closed) m = miter(normals_[(i + n - 1) % n], normals_[i]);
        else if (i == 0) m = normals_[0];
        else if (i == n - 1) m = normals_[n - 2];
        else m = miter(normals_[i - 1], normals_[i]);

        Vec2 p = path_[i], in, out;
        const bool end = !closed && (i == 0 || i == n - 1);
        if (end && cap != LineCap::Round) {
            // Direction out of the line at this end; square caps reach half a width past it.
            Vec2 d = i == 0 ? -(path_[1] - path_[0]).normalized() : (path_[n - 1] - path_[n - 2]).normalized();
            if (cap == LineCap::Square) p += d * (w * 0.5f);
            in = -d * h;
            out = d * h;
        }
        vertex(p + out + m * outer, clear(c));
        vertex(p + in + m * core, c);
        vertex(p + in - m * core, c);
        vertex(p + out - m * outer, clear(c));
    }
    auto quad = [&](int a, int b, int c, int d) { out_.indices.insert(out_.indices.end(), {a, b, c, a, c, d}); };
    for (std::size_t s = 0; s < segments; ++s) {
        int g0 = base + 4 * static_cast<int>(s), g1 = base + 4 * static_cast<int>((s + 1) % n);
        quad(g0, g0 + 1, g1 + 1, g1);
        quad(g0 + 1, g0 + 2, g1 + 2, g1 + 1);
        quad(g0 + 2, g0 + 3, g1 + 3, g1 + 2);
    }
    if (closed) return;
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        const int g = base + 4 * static_cast<int>(i);
        if (cap != LineCap::Round) {
            quad(g + 1, g + 2, g + 3, g);  // the feather across the end
            continue;
        }
        float w = std::max(widths_[i], feather_);
        Rgba8 c = out_.vertices[static_cast<std::size_t>(g + 1)].color;
        Vec2 nrm = i == 0 ? normals_[0] : normals_[n - 2];
        int center = vertex(path_[i], c);
        roundCap(center, path_[i], nrm, i != 0, w * 0.5f - h, w * 0.5f + h, g + 1, g, g + 2, g + 3, c);
    }
}

// A half disc from the left side of the line round to the right, joined to the strip's
// end vertices so no seam shows.
void Tessellator::roundCap(int center, Vec2 p, Vec2 from, bool clockwise, float inner, float outer, int innerFirst,
                           int outerFirst, int innerLast, int outerLast, Rgba8 c) {
    const int steps = std::max(2, circleSegments(outer) / 2);
    const std::vector<Vec2>& table = unitCircle(2 * steps);
    int prevIn = innerFirst, prevOut = outerFirst;
    for (int k = 1; k <= steps; ++k) {
        int curIn = innerLast, curOut = outerLast;
        if (k < steps) {
            const Vec2 dir = turn(from, table[static_cast<std::size_t>(k)], clockwise);
            curIn = vertex(p + dir * inner, c);
            curOut = vertex(p + dir * outer, clear(c));
        }
        out_.indices.insert(out_.indices.end(), {center, prevIn, curIn, prevIn, prevOut, curOut, prevIn, curOut, curIn});
        prevIn = curIn;
        prevOut = curOut;
    }
}

// The polygon is widened to the circle's area: with few sides (an eye a few pixels across)
// the inscribed one would look a size smaller.
void Tessellator::appendCircle(Vec2 center, float radius, int segments, const Affine2& m) {
    const std::vector<Vec2>& table = unitCircle(segments);
    const float wedge = 2.0f * kPi / static_cast<float>(table.size());
    radius *= std::sqrt(wedge / std::sin(wedge));
    for (Vec2 cs : table) ring_.push_back(m.apply(center + cs * radius));
}

void Tessellator::appendCapsule(Vec2 a, Vec2 b, float radius, int segments, const Affine2& m) {
    Vec2 axis = b - a;
    if (axis.lengthSquared() < 1e-12f) {
        appendCircle(a, radius, segments, m);
        return;
    }
    Vec2 d = axis.normalized(), nrm = leftNormal(d);
    const int half = std::max(2, segments / 2);
    const std::vector<Vec2>& table = unitCircle(2 * half);
    // Counter-clockwise: round the b end from -n through d to +n, then the a end back.
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = end == 0 ? b : a;
        const Vec2 start = end == 0 ? -nrm : nrm;
        for (int k = 0; k <= half; ++k) {
            ring_.push_back(m.apply(c + turn(start, table[static_cast<std::size_t>(k)], false) * radius));
        }
    }
}

void Tessellator::addSprite(const Sprite& sprite, const Affine2& m, Color tint) {
    // Widths scale with the map's mean stretch; circle detail with its largest.
    const float scale = std::sqrt(std::fabs(m.determinant()));
    const float maxScale = std::max(m.ax.length(), m.ay.length());
    for (const Shape& s : sprite.shapes) {
        const bool hasFill = s.fill.has_value(), hasOutline = s.outline.has_value();
        const Rgba8 fillColor = hasFill ? toRgba8(multiply(*s.fill, tint)) : Rgba8{};
        const Rgba8 lineColor = hasOutline ? toRgba8(multiply(*s.outline, tint)) : Rgba8{};
        const float outlineWidth = s.outlineWidth * scale;
        ring_.clear();
        std::span<const std::uint16_t> triangles;  // empty: convex
        switch (s.kind) {
            case ShapeKind::Polygon:
                for (Vec2 p : s.points) ring_.push_back(m.apply(p));
                triangles = s.triangles;
                break;
            case ShapeKind::Circle:
                appendCircle(s.center, s.radius, circleSegments((s.radius + s.outlineWidth * 0.5f) * maxScale), m);
                break;
            case ShapeKind::Capsule:
                appendCapsule(s.points[0], s.points[1], s.radius,
                              circleSegments((s.radius + s.outlineWidth * 0.5f) * maxScale), m);
                break;
            case ShapeKind::Line:
                for (Vec2 p : s.points) ring_.push_back(m.apply(p));
                if (hasOutline) stroke(ring_, s.closed, s.cap, s.width * scale + 2.0f * outlineWidth, lineColor);
                if (hasFill) stroke(ring_, s.closed, s.cap, s.width * scale, fillColor);
                continue;  // a line's outline goes under it, done above
        }
        // Opaque art only (a tint is applied the same either way, so a sprite's cached mesh
        // matches a fresh one).
        const bool opaque = hasFill && hasOutline && s.fill->a >= 1 && s.outline->a >= 1;
        if (opaque && outlinedFill(ring_, fillColor, triangles, outlineWidth, lineColor)) continue;
        if (hasFill) fill(ring_, fillColor, triangles);
        if (hasOutline) stroke(ring_, true, LineCap::Butt, outlineWidth, lineColor);
    }
}

}  // namespace sb
