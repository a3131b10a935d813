#pragma once
// Vector sprites: named art made of filled and outlined shapes, in the object's local
// units (world units at scale 1, y up, origin at the object's pivot).
//
// A sprite document:
//   { "name": "crate",
//     "shapes": [
//       { "kind": "polygon", "points": [[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]],
//         "fill": "wood", "outline": "ink", "outlineWidth": 0.04 },
//       { "kind": "circle",  "center": [0, 0], "radius": 0.2, "fill": "#ff0000" },
//       { "kind": "capsule", "points": [[0,-1],[0,1]], "radius": 0.1, "fill": [1,1,1] },
//       { "kind": "line",    "points": [[0,0],[1,0],[1,1]], "width": 0.05,
//         "fill": "ink", "cap": "round", "closed": false } ] }
// Shapes draw in list order (later on top). A line's "fill" is its stroke colour; an
// outline on a line is a wider stroke under it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/color.h"
#include "host/math.h"

namespace sb {

enum class ShapeKind { Polygon, Circle, Capsule, Line };
enum class LineCap { Round, Square, Butt };

struct Shape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  // polygon (3+, simple), capsule (2), line (2+)
    Vec2 center;               // circle
    float radius = 0;          // circle, capsule
    float width = 0;           // line
    LineCap cap = LineCap::Round;
    bool closed = false;       // line
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineWidth = 0;
    std::vector<std::uint16_t> triangles;  // polygon: index triples into points, made when parsed
};

struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
};

struct Sprite {
    std::string name;
    std::vector<Shape> shapes;
    Bounds bounds;  // of all shapes, outlines included
};

constexpr std::size_t kMaxShapePoints = 256;

// `palette` may be null (then colour names are errors). `path` prefixes error paths.
std::optional<Sprite> parseSprite(const nlohmann::json& doc, const Palette* palette, std::string& error,
                                  std::string_view path = "");

// Signed area, positive for counter-clockwise points.
float signedArea(const std::vector<Vec2>& points);
// True when no two non-adjacent edges cross.
bool isSimplePolygon(const std::vector<Vec2>& points);

}  // namespace sb
