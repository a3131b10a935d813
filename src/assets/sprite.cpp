/*
 * Parses a sprite document into shapes ready to draw, and rejects bad art with a path to the
 * fault. parseSprite walks the list in order; for each entry readShape reads the kind, then that
 * kind's geometry, then its colours, and shapeBounds widens the sprite's box by the finished
 * shape. The first error ends the parse and no sprite is returned. The two polygon tests,
 * signedArea and isSimplePolygon, are also open to other code, and the collider checks use them.
 */
#include "assets/sprite.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "assets/json_read.h"
#include "assets/triangulate.h"

namespace sb {
namespace {

using nlohmann::json;

struct KindName {
    const char* name;
    ShapeKind kind;
};
constexpr KindName kKinds[] = {
    {"polygon", ShapeKind::Polygon},
    {"circle", ShapeKind::Circle},
    {"capsule", ShapeKind::Capsule},
    {"line", ShapeKind::Line},
};

struct CapName {
    const char* name;
    LineCap cap;
};
constexpr CapName kCaps[] = {{"round", LineCap::Round}, {"square", LineCap::Square}, {"butt", LineCap::Butt}};

// Each kind lists its own fields, so a field of another kind is an error: a polygon with "radius"
// is refused as unknown. "kind" must be in every list because it sits in the same object.
constexpr std::string_view kPolygonKeys[] = {"kind", "points", "fill", "outline", "outlineWidth"};
constexpr std::string_view kCircleKeys[] = {"kind", "center", "radius", "fill", "outline", "outlineWidth"};
constexpr std::string_view kCapsuleKeys[] = {"kind", "points", "radius", "fill", "outline", "outlineWidth"};
constexpr std::string_view kLineKeys[] = {"kind", "points", "width", "cap", "closed", "fill", "outline", "outlineWidth"};

// The spans point at the static arrays above, so they stay valid after the return.
std::span<const std::string_view> allowedKeys(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Polygon: return kPolygonKeys;
        case ShapeKind::Circle: return kCircleKeys;
        case ShapeKind::Capsule: return kCapsuleKeys;
        case ShapeKind::Line: return kLineKeys;
    }
    return {};
}

// An absent colour is a success and leaves out untouched; only a colour that is present but can't
// be parsed fails.
bool readOptionalColor(const json& obj, const char* name, const Palette* palette, std::string_view path,
                       std::optional<Color>& out, std::string& error) {
    const json* v = jsonr::find(obj, name);
    if (!v) return true;
    out = parseColor(*v, palette, jsonr::key(path, name), error);
    return out.has_value();
}

// On success out points into obj; on failure it is null and the error names the absent field.
bool required(const json& obj, const char* name, std::string_view path, const json*& out, std::string& error) {
    out = jsonr::find(obj, name);
    return out || jsonr::fail(error, jsonr::key(path, name), "missing");
}

bool readPositive(const json& obj, const char* name, std::string_view path, float& out, std::string& error) {
    const json* v = nullptr;
    if (!required(obj, name, path, v, error)) return false;
    // The sign test comes after the conversion to float, so a tiny value such as 1e-60, which
    // becomes 0, is refused too.
    if (!jsonr::readFloat(*v, jsonr::key(path, name), out, error)) return false;
    return out > 0 || jsonr::fail(error, jsonr::key(path, name), "expected a number above 0");
}

// Expects a freshly constructed shape, because optional fields that are absent keep the defaults
// it already has. On failure the shape may be half filled and should be dropped.
bool readShape(const json& obj, const Palette* palette, std::string_view path, Shape& shape, std::string& error) {
    if (!jsonr::readObject(obj, path, error)) return false;
    const json* kindValue = nullptr;
    std::string kindName;
    if (!required(obj, "kind", path, kindValue, error) ||
        !jsonr::readString(*kindValue, jsonr::key(path, "kind"), kindName, error)) {
        return false;
    }
    auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return kindName == k.name; });
    if (kind == std::end(kKinds)) {
        return jsonr::fail(error, jsonr::key(path, "kind"),
                           "unknown shape kind \"" + kindName + "\" (expected polygon, circle, capsule or line)");
    }
    shape.kind = kind->kind;
    // This has to wait for the kind, which decides the allowed fields, and it runs before the
    // geometry, so a misspelt "radius" is reported as unknown rather than as missing.
    if (!jsonr::onlyKeys(obj, path, allowedKeys(shape.kind), error)) return false;

    const std::string pointsPath = jsonr::key(path, "points");
    const json* v = nullptr;
    switch (shape.kind) {
        case ShapeKind::Polygon:
            if (!required(obj, "points", path, v, error) ||
                !jsonr::readPoints(*v, pointsPath, 3, kMaxShapePoints, shape.points, error)) {
                return false;
            }
            // The modulo also compares the last point with the first, so polygons must not repeat
            // their start: [0,0],[1,0],[1,1],[0,0] fails at index 3. A repeated point would make
            // an edge of no length, which has no direction for the crossing test.
            for (std::size_t i = 0; i < shape.points.size(); ++i) {
                if (shape.points[i] == shape.points[(i + 1) % shape.points.size()]) {
                    return jsonr::fail(error, jsonr::index(pointsPath, i), "repeats the next point");
                }
            }
            // Crossing is tested before area so the message fits: a symmetric bow-tie has a signed
            // area of 0 and would otherwise be reported as having none.
            if (!isSimplePolygon(shape.points)) return jsonr::fail(error, pointsPath, "polygon edges cross each other");
            // The absolute value lets both windings through. The limit equals a square with sides
            // of 0.0001.
            if (std::fabs(signedArea(shape.points)) < 1e-8f) return jsonr::fail(error, pointsPath, "polygon has no area");
            // Runs last, on an outline already known to have area and no crossing edges. The
            // indices are 16-bit, which the limit of kMaxShapePoints (256) fits easily.
            if (!triangulate(shape.points, shape.triangles)) {
                return jsonr::fail(error, pointsPath, "polygon could not be split into triangles");
            }
            break;
        case ShapeKind::Circle:
            if (!required(obj, "center", path, v, error) ||
                !jsonr::readVec2(*v, jsonr::key(path, "center"), shape.center, error) ||
                !readPositive(obj, "radius", path, shape.radius, error)) {
                return false;
            }
            break;
        case ShapeKind::Capsule:
            // Exactly two points, the ends of the capsule's axis; the radius reaches out from
            // both.
            if (!required(obj, "points", path, v, error) ||
                !jsonr::readPoints(*v, pointsPath, 2, 2, shape.points, error) ||
                !readPositive(obj, "radius", path, shape.radius, error)) {
                return false;
            }
            break;
        case ShapeKind::Line: {
            if (!required(obj, "points", path, v, error) ||
                !jsonr::readPoints(*v, pointsPath, 2, kMaxShapePoints, shape.points, error) ||
                !readPositive(obj, "width", path, shape.width, error)) {
                return false;
            }
            if (const json* c = jsonr::find(obj, "cap")) {
                std::string capName;
                if (!jsonr::readString(*c, jsonr::key(path, "cap"), capName, error)) return false;
                auto cap = std::find_if(std::begin(kCaps), std::end(kCaps), [&](const CapName& k) { return capName == k.name; });
                if (cap == std::end(kCaps)) {
                    return jsonr::fail(error, jsonr::key(path, "cap"),
                                       "unknown cap \"" + capName + "\" (expected round, square or butt)");
                }
                shape.cap = cap->cap;
            }
            if (const json* c = jsonr::find(obj, "closed")) {
                if (!jsonr::readBool(*c, jsonr::key(path, "closed"), shape.closed, error)) return false;
                // With two points the closing segment would only run back over the first one.
                if (shape.closed && shape.points.size() < 3) {
                    return jsonr::fail(error, pointsPath, "a closed line needs at least 3 [x,y] pairs");
                }
            }
            break;
        }
    }
    if (!readOptionalColor(obj, "fill", palette, path, shape.fill, error) ||
        !readOptionalColor(obj, "outline", palette, path, shape.outline, error)) {
        return false;
    }
    if (const json* w = jsonr::find(obj, "outlineWidth")) {
        if (!jsonr::readFloatIn(*w, jsonr::key(path, "outlineWidth"), 0.0f, 1e6f, shape.outlineWidth, error)) return false;
    }
    // The width defaults to 0, so an outline without "outlineWidth" fails here too. A width
    // without an outline is accepted, and shapeBounds ignores it.
    if (shape.outline && shape.outlineWidth <= 0) {
        return jsonr::fail(error, jsonr::key(path, "outlineWidth"), "an outline needs an outlineWidth above 0");
    }
    if (!shape.fill && !shape.outline) return jsonr::fail(error, path, "shape has neither fill nor outline");
    return true;
}

// Computes the box around one shape as painted, growing it by a margin around each point.
Bounds shapeBounds(const Shape& s) {
    // An outline straddles the edge, so half of it lies outside: a square from -0.5 to 0.5 with
    // outlineWidth 0.04 reaches 0.52. Lines don't use this pad; their outline is a wider stroke,
    // and the full width is added on each side.
    float pad = (s.outline ? s.outlineWidth * 0.5f : 0.0f);
    // The box starts inside out, so the first point replaces both corners. This works because
    // readFloat admits no coordinate beyond 1e30.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto grow = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    switch (s.kind) {
        case ShapeKind::Polygon:
            for (Vec2 p : s.points) grow(p, pad);
            break;
        case ShapeKind::Circle:
            grow(s.center, s.radius + pad);
            break;
        case ShapeKind::Capsule:
            for (Vec2 p : s.points) grow(p, s.radius + pad);
            break;
        case ShapeKind::Line: {
            // Square caps and mitres reach past the half width; the diagonal bounds both.
            float r = s.width * 0.5f * 1.415f + (s.outline ? s.outlineWidth : 0.0f);
            for (Vec2 p : s.points) grow(p, r);
            break;
        }
    }
    return {lo, hi};
}

}  // namespace

// Shoelace formula: sums the cross product of each point with the next, wrapping at the end, and
// halves it. The square (0,0),(1,0),(1,1),(0,1) sums 0+1+1+0 and gives 1; listed the other way
// round it gives -1. No points give 0. The sum is kept in double to limit rounding when large
// products cancel.
float signedArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

// Compares each pair of edges once, so the work grows with the square of the point count. A
// triangle always passes, since all its edges are neighbours.
bool isSimplePolygon(const std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    // Tells which side of the line a-b the point c lies on: 1 for left, -1 for right, 0 when on
    // it.
    auto orient = [](Vec2 a, Vec2 b, Vec2 c) {
        float v = cross(b - a, c - a);
        return (v > 0) - (v < 0);
    };
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;  // adjacent edges share a point
            Vec2 c = pts[j], d = pts[(j + 1) % n];
            int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
            // Edges cross when each one's ends lie on different sides of the other. For
            // (0,0),(1,1),(1,0),(0,1), the first and third edges give o1=-1, o2=1, o3=1, o4=-1, so
            // the polygon is refused. The <= 0 also catches a corner that just touches another
            // edge, where one side is 0.
            if (o1 != o2 && o3 != o4 && o1 * o2 <= 0 && o3 * o4 <= 0) return false;
        }
    }
    return true;
}

std::optional<Sprite> parseSprite(const nlohmann::json& doc, const Palette* palette, std::string& error,
                                  std::string_view path) {
    // Also rejects a document that isn't an object, so the lookups below start from one.
    if (!jsonr::onlyKeys(doc, path, {"name", "shapes"}, error)) return std::nullopt;
    Sprite sprite;
    if (const json* n = jsonr::find(doc, "name")) {
        if (!jsonr::readString(*n, jsonr::key(path, "name"), sprite.name, error)) return std::nullopt;
    }
    const json* shapes = jsonr::find(doc, "shapes");
    const std::string shapesPath = jsonr::key(path, "shapes");
    if (!shapes || !shapes->is_array() || shapes->empty()) {
        jsonr::fail(error, shapesPath, "expected a list of at least one shape");
        return std::nullopt;
    }
    // Creates every shape with its defaults up front, which readShape relies on.
    sprite.shapes.resize(shapes->size());
    // Starts inside out like the box in shapeBounds; the list is known not to be empty, so the
    // loop always replaces it.
    Bounds all{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (std::size_t i = 0; i < shapes->size(); ++i) {
        if (!readShape((*shapes)[i], palette, jsonr::index(shapesPath, i), sprite.shapes[i], error)) return std::nullopt;
        Bounds b = shapeBounds(sprite.shapes[i]);
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y)};
    }
    sprite.bounds = all;
    return sprite;
}

}  // namespace sb
