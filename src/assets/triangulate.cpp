/*
 * Cuts a ring of points into triangles by removing one convex corner at a time until three points
 * are left, which gives n - 2 triangles for n points. The winding is found first and folded into a
 * sign, so the same tests work for both directions.
 */
#include "assets/triangulate.h"

namespace sb {

bool triangulate(std::span<const Vec2> ring, std::vector<std::uint16_t>& out) {
    out.clear();
    const std::size_t n = ring.size();
    // Keeps every index within 16 bits; out stays empty on this path.
    if (n < 3 || n > 65535) return false;
    double area2 = 0;
    // Sums twice the signed area, whose sign tells the winding.
    for (std::size_t i = 0; i < n; ++i) area2 += cross(ring[i], ring[(i + 1) % n]);
    const float sign = area2 >= 0 ? 1.0f : -1.0f;

    std::vector<std::uint16_t> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = static_cast<std::uint16_t>(i);

    auto insideOrOn = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return sign * cross(b - a, p - a) >= 0 && sign * cross(c - b, p - b) >= 0 && sign * cross(a - c, p - c) >= 0;
    };
    bool clean = true;
    while (left.size() > 3) {
        const std::size_t m = left.size();
        bool clipped = false;
        for (std::size_t k = 0; k < m && !clipped; ++k) {
            std::uint16_t i0 = left[(k + m - 1) % m], i1 = left[k], i2 = left[(k + 1) % m];
            Vec2 a = ring[i0], b = ring[i1], c = ring[i2];
            if (sign * cross(b - a, c - b) <= 0) continue;  // reflex or flat: not an ear
            bool blocked = false;
            for (std::uint16_t j : left) {
                if (j == i0 || j == i1 || j == i2) continue;
                Vec2 p = ring[j];
                // Points lying exactly on a corner do not block it, so a ring may repeat a
                // position.
                if (p == a || p == b || p == c) continue;
                if (insideOrOn(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.insert(out.end(), {i0, i1, i2});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) {
            // Not simple (or numerically degenerate): cut a corner anyway so that we
            // always terminate with something drawable.
            clean = false;
            out.insert(out.end(), {left[m - 1], left[0], left[1]});
            left.erase(left.begin());
        }
    }
    // For a counter-clockwise unit square the loop emits 3, 0, 1 and this adds 1, 2, 3.
    out.insert(out.end(), {left[0], left[1], left[2]});
    return clean;
}

}  // namespace sb
