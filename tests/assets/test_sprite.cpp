/*
 * Checks the reading of sprites, colours and palettes from JSON, and the splitting of polygons
 * into triangles. Test documents go through one helper that parses the text, and the result is
 * handed to the parser under test together with a small fixed palette where colour names are
 * needed. The parsers return an empty result on failure and put the reason, led by its place in
 * the document, into an error string. The triangulator is called directly and judged by the number
 * of indices and the area covered.
 */
#include <gtest/gtest.h>

#include "assets/sprite.h"
#include "assets/triangulate.h"

namespace sb {
namespace {

using nlohmann::json;

// Turns test text into JSON. With exceptions switched off, the library returns a discarded value
// for bad text, which is reported here as a mistake in the test's own input and then still passed
// on.
json doc(const char* text) {
    json j = json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << text;
    return j;
}

// The only colour names the sprite tests can resolve; "chartreuse" is left out, and one error case
// relies on that.
const Palette kPalette = {{"ink", {0, 0, 0, 1}}, {"wood", {0.6f, 0.4f, 0.2f, 1}}};

// One shape of each kind in a single sprite, so that the bounds have to combine all four.
TEST(SpriteParse, ReadsEveryShapeKindAndTheirBounds) {
    std::string error;
    auto s = parseSprite(doc(R"({"name": "crate", "shapes": [
        {"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "wood", "outline": "ink", "outlineWidth": 0.2},
        {"kind": "circle", "center": [3, 0], "radius": 0.5, "fill": "#ff000080"},
        {"kind": "capsule", "points": [[0,-2],[0,2]], "radius": 0.25, "outline": [0,0,1], "outlineWidth": 0.1},
        {"kind": "line", "points": [[0,0],[1,0],[1,1]], "width": 0.1, "fill": "ink", "cap": "square"}]})"),
                         &kPalette, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "crate");
    // The checks below index up to shapes[3], so a wrong count must end the test here.
    ASSERT_EQ(s->shapes.size(), 4u);
    EXPECT_EQ(s->shapes[0].kind, ShapeKind::Polygon);
    EXPECT_EQ(*s->shapes[0].fill, kPalette.at("wood"));
    // Parsing already triangulates polygons: four corners make two triangles, hence 6 indices.
    EXPECT_EQ(s->shapes[0].triangles.size(), 6u);
    EXPECT_EQ(s->shapes[1].kind, ShapeKind::Circle);
    // The last two hex digits are the alpha, and 80 is 128 out of 255.
    EXPECT_NEAR(s->shapes[1].fill->a, 128.0f / 255.0f, 1e-6f);
    // A shape may have only an outline; its fill then stays empty and does not fall back to a
    // default colour.
    EXPECT_FALSE(s->shapes[2].fill);
    EXPECT_EQ(s->shapes[3].cap, LineCap::Square);
    // Circle reaches x = 3.5; the capsule's ends y = +-2.25 plus half its outline.
    EXPECT_FLOAT_EQ(s->bounds.max.x, 3.5f);
    // End point 2, plus radius 0.25, plus half of the 0.1 outline gives 2.3.
    EXPECT_FLOAT_EQ(s->bounds.max.y, 2.3f);
    // The left side comes from the square: -1 less half of its 0.2 outline.
    EXPECT_FLOAT_EQ(s->bounds.min.x, -1.1f);
}

TEST(SpriteParse, ColoursFromHexArraysAndPaletteNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six hex digits or three numbers leave the alpha at 1; eight digits or a fourth number set
    // it.
    const Case cases[] = {
        {R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},
        {R"("#00000000")", {0, 0, 0, 0}},
        {R"([0.5, 0.25, 1])", {0.5f, 0.25f, 1, 1}},
        {R"([0, 0, 0, 0.5])", {0, 0, 0, 0.5f}},
        {R"("ink")", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::string error;
        // "fill" is only the place to name in an error, not something looked up in the document.
        auto color = parseColor(doc(c.text), &kPalette, "fill", error);
        ASSERT_TRUE(color) << c.text << ": " << error;
        EXPECT_EQ(*color, c.expected) << c.text;
    }
}

TEST(SpriteParse, ErrorsNameThePathInsideTheDocument) {
    struct Case {
        const char* text;
        // Only the beginning of the message, so wording that follows it may change.
        const char* error;
    };
    // Where several things are wrong, the row fixes which one is reported. The crossing polygon
    // also has a signed area of 0, but must be described as crossing, not as having no area. The
    // misspelt "centre" must be called unknown, although "center" is missing as well.
    const Case cases[] = {
        {R"({"shapes": []})", "shapes: expected a list of at least one shape"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "fill": "ink"},
                        {"kind": "circle", "center": [0,0], "radius": 1, "fill": "ink"},
                        {"kind": "polygon", "points": [[0,0],[1,0]], "fill": "ink"}]})",
         "shapes[2].points: expected at least 3 [x,y] pairs"},
        {R"({"shapes": [{"kind": "polygon", "points": [[0,0],[1,"a"],[1,1]], "fill": "ink"}]})",
         "shapes[0].points[1][1]: expected a number"},
        {R"({"shapes": [{"kind": "polygon", "points": [[0,0],[1,1],[1,0],[0,1]], "fill": "ink"}]})",
         "shapes[0].points: polygon edges cross each other"},
        {R"({"shapes": [{"kind": "polygon", "points": [[0,0],[1,0],[2,0]], "fill": "ink"}]})",
         "shapes[0].points: polygon has no area"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 0, "fill": "ink"}]})",
         "shapes[0].radius: expected a number above 0"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "fill": "chartreuse"}]})",
         "shapes[0].fill: unknown colour name \"chartreuse\""},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "fill": "#12345"}]})",
         "shapes[0].fill: expected a colour"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "fill": [1, 2, 0]}]})",
         "shapes[0].fill[1]: expected a number from"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1}]})", "shapes[0]: shape has neither fill nor outline"},
        {R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "outline": "ink"}]})",
         "shapes[0].outlineWidth: an outline needs an outlineWidth above 0"},
        {R"({"shapes": [{"kind": "circle", "centre": [0,0], "radius": 1, "fill": "ink"}]})", "shapes[0].centre: unknown field"},
        {R"({"shapes": [{"kind": "circle", "points": [[0,0]], "radius": 1, "fill": "ink"}]})", "shapes[0].points: unknown field"},
        {R"({"shapes": [{"kind": "star", "fill": "ink"}]})", "shapes[0].kind: unknown shape kind \"star\""},
        {R"({"shapes": [{"kind": "line", "points": [[0,0],[1,0]], "width": 1, "cap": "pointy", "fill": "ink"}]})",
         "shapes[0].cap: unknown cap \"pointy\""},
        {R"({"shapes": [{"kind": "capsule", "points": [[0,0],[1,0],[2,0]], "radius": 1, "fill": "ink"}]})",
         "shapes[0].points: expected at most 2 [x,y] pairs"},
        {R"([1, 2])", "(document): expected an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseSprite(doc(c.text), &kPalette, error)) << c.text;
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // for a prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
}

TEST(SpriteParse, PathPrefixAndPaletteErrors) {
    std::string error;
    // The last argument is put in front of the place, for a sprite that sits inside a larger
    // document.
    EXPECT_FALSE(parseSprite(doc(R"({"shapes": [{"kind": "circle", "center": [0], "radius": 1, "fill": "ink"}]})"),
                             &kPalette, error, "sprites.ball"));
    EXPECT_EQ(error, "sprites.ball.shapes[0].center: expected an [x, y] pair");

    // "ink" is defined in this very palette and still may not be used as a value.
    EXPECT_FALSE(parsePalette(doc(R"({"ink": "#000000", "sky": "ink"})"), error, "palette"));
    EXPECT_EQ(error, "palette.sky: unknown colour name \"ink\"");  // names may not chain
    auto palette = parsePalette(doc(R"({"ink": "#000000", "sky": [0.5, 0.7, 1]})"), error);
    ASSERT_TRUE(palette) << error;
    EXPECT_EQ(palette->at("sky"), (Color{0.5f, 0.7f, 1, 1}));
}

// Area of the triangles must equal the polygon's: no gaps, no overlaps.
float trianglesArea(const std::vector<Vec2>& pts, const std::vector<std::uint16_t>& tris) {
    float sum = 0;
    // Writing i + 2 < size avoids size - 2, which would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Half the absolute cross product of two sides is the triangle's area whichever way it
        // winds. Nothing cancels out, so an overlap makes the sum too large.
        sum += std::fabs(cross(pts[tris[i + 1]] - pts[tris[i]], pts[tris[i + 2]] - pts[tris[i]])) * 0.5f;
    }
    return sum;
}

TEST(Triangulate, ConcavePolygonsInEitherWinding) {
    // The two L shapes are the same six points in opposite order, with an area of 5 each.
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},                    // L
        {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}},                    // L, clockwise
        {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}},                            // arrow notch
        {{0, 0}, {5, 0}, {5, 5}, {4, 5}, {4, 1}, {1, 1}, {1, 5}, {0, 5}},    // U
        {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},                            // collinear point
    };
    for (const auto& pts : shapes) {
        std::vector<std::uint16_t> tris;
        EXPECT_TRUE(triangulate(pts, tris));
        // n corners give n - 2 triangles, so the five points of the last shape need 9 indices and
        // the collinear one may not be dropped.
        EXPECT_EQ(tris.size(), (pts.size() - 2) * 3);
        // The signed area is negative for one of the two windings, so its absolute value is
        // compared.
        EXPECT_NEAR(trianglesArea(pts, tris), std::fabs(signedArea(pts)), 1e-4f);
    }
}

}  // namespace
}  // namespace sb
