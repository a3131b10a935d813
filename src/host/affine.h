#pragma once
// A 2D affine transform (translate * rotate * scale chains) for object hierarchies.
#include "host/math.h"

namespace sb {

struct Affine2 {
    // Columns: x axis, y axis, translation.
    Vec2 ax{1, 0}, ay{0, 1}, t{0, 0};

    static Affine2 trs(Vec2 position, float degrees, Vec2 scale) {
        float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
    }
    Vec2 apply(Vec2 p) const { return ax * p.x + ay * p.y + t; }
    Vec2 applyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
    Affine2 operator*(const Affine2& o) const {
        return {applyVector(o.ax), applyVector(o.ay), apply(o.t)};
    }
    float determinant() const { return cross(ax, ay); }
    Affine2 inverse() const {
        float d = determinant();
        if (d == 0) return {};
        Affine2 r{{ay.y / d, -ax.y / d}, {-ay.x / d, ax.x / d}, {}};
        r.t = -(r.applyVector(t));
        return r;
    }
};

}  // namespace sb
