/*
 * Builds four pictures from sprite documents, three written as JSON text and one assembled in
 * code, and hands out references to them. The first call of builtinSprites() creates one static
 * SpriteSet, whose members run each document through parse(), which passes palette() along for the
 * colour names. The references point into that set, so it has to stay where it was built. A
 * document rejected by parseSprite is logged and leaves an empty sprite, and the program goes on.
 */
#include "app/builtin_sprites.h"

#include <nlohmann/json.hpp>

#include "platform/draw/sprite.h"
#include "platform/log.h"

namespace sb {

namespace {

// The "fill" and "outline" names in the documents below are keys of this table, so renaming a
// colour means changing both places. As a local static it is built on first use and keeps one
// address, which parse() hands to parseSprite.
const Palette& palette() {
    static const Palette p = {
        {"ink", {0.102f, 0.110f, 0.133f, 1}},        // #1a1c22 outlines
        {"wall", {0.180f, 0.212f, 0.263f, 1}},       // #2e3643
        {"wallSeam", {0.157f, 0.184f, 0.231f, 1}},   // #28303b
        {"skirting", {0.267f, 0.306f, 0.369f, 1}},   // #444e5e
        {"skirtingTop", {0.345f, 0.384f, 0.455f, 1}},// #586274
        {"subfloor", {0.357f, 0.243f, 0.165f, 1}},   // #5b3e2a
        {"subfloorSeam", {0.290f, 0.196f, 0.133f, 1}},// #4a3222
        {"wood", {0.788f, 0.557f, 0.337f, 1}},       // #c98e56
        {"woodLight", {0.875f, 0.667f, 0.443f, 1}},  // #dfaa71
        {"woodSeam", {0.620f, 0.408f, 0.235f, 1}},   // #9e683c
        {"crate", {0.965f, 0.722f, 0.235f, 1}},      // #f6b83c
        {"crateDark", {0.812f, 0.541f, 0.145f, 1}},  // #cf8a25
        {"ball", {0.918f, 0.341f, 0.302f, 1}},       // #ea574d
        {"ballLight", {0.984f, 0.635f, 0.576f, 1}},  // #fba293
    };
    return p;
}

constexpr const char* kBox = R"({"name": "builtin/box", "shapes": [
  {"kind": "polygon", "points": [[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]],
   "fill": "crate", "outline": "ink", "outlineWidth": 0.06},
  {"kind": "line", "points": [[-0.36,-0.36],[0.36,-0.36],[0.36,0.36],[-0.36,0.36]], "closed": true,
   "width": 0.07, "fill": "crateDark", "cap": "square"},
  {"kind": "line", "points": [[-0.33,-0.33],[0.33,0.33]], "width": 0.09, "fill": "crateDark", "cap": "butt"}]})";

constexpr const char* kBall = R"({"name": "builtin/ball", "shapes": [
  {"kind": "circle", "center": [0,0], "radius": 0.5, "fill": "ball", "outline": "ink", "outlineWidth": 0.06},
  {"kind": "circle", "center": [-0.17,0.18], "radius": 0.12, "fill": "ballLight"}]})";

// The plank covers y from -0.5 to 0.5, and the face under it runs down to -8. Joints sit at -9,
// -3, 3 and 9 in the upper row and at -6, 0 and 6 in the lower, so boards are 6 long and the rows
// are staggered by 3.
constexpr const char* kFloor = R"({"name": "builtin/floor", "shapes": [
  {"kind": "polygon", "points": [[-12,-8],[12,-8],[12,-0.5],[-12,-0.5]], "fill": "subfloor"},
  {"kind": "line", "points": [[-12,-1.6],[12,-1.6]], "width": 0.05, "fill": "subfloorSeam", "cap": "butt"},
  {"kind": "line", "points": [[-12,-2.7],[12,-2.7]], "width": 0.05, "fill": "subfloorSeam", "cap": "butt"},
  {"kind": "polygon", "points": [[-12,-0.5],[12,-0.5],[12,0.5],[-12,0.5]],
   "fill": "wood", "outline": "ink", "outlineWidth": 0.06},
  {"kind": "line", "points": [[-11.95,0.4],[11.95,0.4]], "width": 0.08, "fill": "woodLight", "cap": "butt"},
  {"kind": "line", "points": [[-11.95,-0.05],[11.95,-0.05]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[-9,0.34],[-9,-0.05]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[-3,0.34],[-3,-0.05]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[3,0.34],[3,-0.05]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[9,0.34],[9,-0.05]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[-6,-0.05],[-6,-0.45]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[0,-0.05],[0,-0.45]], "width": 0.04, "fill": "woodSeam", "cap": "butt"},
  {"kind": "line", "points": [[6,-0.05],[6,-0.45]], "width": 0.04, "fill": "woodSeam", "cap": "butt"}]})";

// Wall panels with seams every 3 units and a skirting board along the bottom.
nlohmann::json backdropDoc() {
    using nlohmann::json;
    json shapes = json::array();
    // The json library turns a braced list into an object only when every item is a pair led by a
    // string. The "kind" and "points" pairs therefore become an object, while the coordinate
    // pairs, led by numbers, stay arrays.
    shapes.push_back({{"kind", "polygon"}, {"points", {{-15, 0}, {15, 0}, {15, 14}, {-15, 14}}}, {"fill", "wall"}});
    // Seams off the centre line, so the middle of the view is a panel, not a seam.
    for (float x = -13.5f; x < 15; x += 3)
        shapes.push_back({{"kind", "line"}, {"points", {{x, 0.6}, {x, 14}}}, {"width", 0.06}, {"fill", "wallSeam"}, {"cap", "butt"}});
    // The board ends at 0.6, the height where the seams start, and the lighter line runs along
    // that edge.
    shapes.push_back({{"kind", "polygon"}, {"points", {{-15, 0}, {15, 0}, {15, 0.6}, {-15, 0.6}}}, {"fill", "skirting"}});
    shapes.push_back({{"kind", "line"}, {"points", {{-15, 0.6}, {15, 0.6}}}, {"width", 0.08}, {"fill", "skirtingTop"}, {"cap", "butt"}});
    return {{"name", "builtin/backdrop"}, {"shapes", shapes}};
}

Sprite parse(const nlohmann::json& doc) {
    std::string error;
    auto s = parseSprite(doc, &palette(), error);
    if (!s) {
        log::error("built-in sprite: {}", error);  // a programming error; draw nothing
        return {};
    }
    return std::move(*s);
}

// Members are initialised in the order they are declared, so refs must stay last: it reads the
// names and takes the addresses of sprites that are already parsed. A copied set would still point
// at the sprites of the one it was copied from.
struct SpriteSet {
    Sprite box = parse(nlohmann::json::parse(kBox));
    Sprite ball = parse(nlohmann::json::parse(kBall));
    Sprite floor = parse(nlohmann::json::parse(kFloor));
    Sprite backdrop = parse(backdropDoc());
    BuiltinSprites refs{{box.name, &box}, {ball.name, &ball}, {floor.name, &floor}, {backdrop.name, &backdrop}};
};

}  // namespace

const BuiltinSprites& builtinSprites() {
    static const SpriteSet set;
    return set.refs;
}

}  // namespace sb
