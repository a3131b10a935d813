/*
 * Plain value types with public members, passed by value and free of any shared state, plus the
 * free functions that work on them. Angles are given in degrees and turned into radians just
 * before the trigonometry. Equality is exact, with no tolerance, and non-finite values pass
 * through the arithmetic, so callers that must refuse them test with finite first.
 */
#pragma once
// Small value types shared by the host and the game: 2D/3D vectors and colours.
#include <cmath>

namespace sb {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // A vector too short to have a usable direction gives (0, 0) instead of a division by zero;
    // (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 normalized() const { float l = length(); return l > 1e-9f ? *this / l : Vec2{}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, and swapping them gives
// -1.
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Rotates v by the given angle in degrees (counter-clockwise, y up).
inline Vec2 rotate(Vec2 v, float degrees) {
    // With (1, 0) and 90 degrees, the cosine is about 0 and the sine 1, so the result is about (0,
    // 1).
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// t is not clamped: lerp(2, 6, 1.5) gives 8. T needs +, - and * by a float, which Vec2 has and
// Color lacks.
template <class T> constexpr T lerp(T a, T b, float t) { return a + (b - a) * t; }

}  // namespace sb
