#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/sdl/renderer.h"

namespace sb {
namespace {

using nlohmann::json;

// A sprite instance with the fields a test cares about.
SpriteInstance place(const Sprite* s, Vec2 position, float rotation = 0, Vec2 scale = {1, 1}, Color tint = {},
                     int layer = 0, int order = 0) {
    return {.sprite = s, .position = position, .rotation = rotation, .scale = scale, .tint = tint, .sortingLayer = layer, .order = order};
}

ScreenText text(PixelRect rect, const char* s, float size, Color color, TextAlign align = TextAlign::Left,
                TextVAlign valign = TextVAlign::Top) {
    return {.rect = rect, .text = s, .fontSize = size, .color = color, .align = align, .valign = valign};
}

Sprite sprite(const char* text) {
    std::string error;
    auto s = parseSprite(json::parse(text, nullptr, false), nullptr, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Sprite{};
}

const Color kClear{0.1f, 0.2f, 0.3f, 1};
constexpr Rgba8 kClear8{26, 51, 77, 255};
constexpr Rgba8 kRed8{255, 0, 0, 255};
constexpr Rgba8 kBlue8{0, 0, 255, 255};

DrawList listFor(int w, int h, float size = 5) {
    DrawList list;
    list.clearColor = kClear;
    list.camera = {{0, 0}, size, w, h};
    return list;
}

Image render(const DrawList& list, int w, int h, const char* png = nullptr) {
    auto r = Renderer::createOffscreen(w, h);
    EXPECT_TRUE(r);
    if (!r) return {};
    r->draw(list);
    if (png) {
        const std::string path = (std::filesystem::path(::testing::TempDir()) / png).string();
        EXPECT_TRUE(r->savePNG(path));
        std::printf("  screenshot: %s\n", path.c_str());
    }
    auto img = r->capture();
    EXPECT_TRUE(img);
    return img ? *img : Image{};
}

// Neither background nor fill: a blend of the two.
bool between(Rgba8 p, Rgba8 bg, Rgba8 fg) {
    auto mid = [](int v, int a, int b) { return v > std::min(a, b) + 8 && v < std::max(a, b) - 8; };
    return mid(p.r, bg.r, fg.r) || mid(p.g, bg.g, fg.g) || mid(p.b, bg.b, fg.b);
}

const char* kRedBox = R"({"shapes": [{"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "#ff0000"}]})";

TEST(Renderer, BoxAtTheCameraFillsTheCentreOnly) {
    const Sprite box = sprite(kRedBox);
    DrawList list = listFor(160, 120);
    list.camera.position = {3, -2};
    list.add(place(&box, {3, -2}));
    Image img = render(list, 160, 120, "box.png");
    ASSERT_EQ(img.width, 160);
    EXPECT_EQ(img.at(80, 60), kRed8);
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}}) EXPECT_EQ(img.at(x, y), kClear8);
    // 12 px per unit: the box spans 24 px around the centre.
    EXPECT_EQ(img.at(80 + 10, 60 - 10), kRed8);
    EXPECT_EQ(img.at(80 + 14, 60), kClear8);
}

TEST(Renderer, HigherOrderAndLayerDrawOnTop) {
    const Sprite red = sprite(kRedBox);
    const Sprite blue = sprite(R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 1, "fill": "#0000ff"}]})");
    struct Case {
        int redLayer, redOrder, blueLayer, blueOrder;
        Rgba8 expected;
    };
    const Case cases[] = {
        {0, 1, 0, 0, kRed8},   // order, red submitted second
        {0, 0, 0, 1, kBlue8},  // order beats submission
        {1, -5, 0, 9, kRed8},  // layer beats order
        {0, 0, 0, 0, kBlue8},  // a tie keeps submission order: blue came last
    };
    for (const Case& c : cases) {
        DrawList list = listFor(100, 100);
        list.add(place(&red, {0, 0}, 0, {1, 1}, {}, c.redLayer, c.redOrder));
        list.add(place(&blue, {0.5f, 0}, 0, {1, 1}, {}, c.blueLayer, c.blueOrder));
        Image img = render(list, 100, 100);
        EXPECT_EQ(img.at(55, 50), c.expected) << c.redLayer << "/" << c.redOrder;  // in both shapes
    }
}

TEST(Renderer, NegativeScaleMirrors) {
    // A right-pointing triangle: only its wide end sits left of the pivot when mirrored.
    const Sprite arrow = sprite(R"({"shapes": [{"kind": "polygon", "points": [[0,-1],[3,0],[0,1]], "fill": "#ff0000"}]})");
    for (float sx : {1.0f, -1.0f}) {
        DrawList list = listFor(100, 100);
        list.add(place(&arrow, {0, 0}, 0, {sx, 1}));
        Image img = render(list, 100, 100, sx < 0 ? "mirrored.png" : nullptr);
        const Rgba8 right = img.at(50 + 15, 50), left = img.at(50 - 15, 50);  // 1.5 units either side
        EXPECT_EQ(right, sx > 0 ? kRed8 : kClear8) << sx;
        EXPECT_EQ(left, sx > 0 ? kClear8 : kRed8) << sx;
    }
}

TEST(Renderer, RotationTurnsCounterClockwise) {
    const Sprite bar = sprite(R"({"shapes": [{"kind": "polygon", "points": [[0,-0.2],[3,-0.2],[3,0.2],[0,0.2]], "fill": "#ff0000"}]})");
    DrawList list = listFor(100, 100);
    list.add(place(&bar, {0, 0}, 90));
    Image img = render(list, 100, 100);
    EXPECT_EQ(img.at(50, 50 - 20), kRed8);  // world up is pixel up
    EXPECT_EQ(img.at(50, 50 + 20), kClear8);
    EXPECT_EQ(img.at(50 + 20, 50), kClear8);
}

TEST(Renderer, EdgesAreAntiAliased) {
    const Sprite disc = sprite(R"({"shapes": [{"kind": "circle", "center": [0,0], "radius": 3.3, "fill": "#ffffff"}]})");
    DrawList list = listFor(100, 100);
    list.add(place(&disc, {0, 0}));
    Image img = render(list, 100, 100, "disc.png");
    int partial = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) partial += between(img.at(x, y), kClear8, {255, 255, 255, 255}) ? 1 : 0;
    }
    // A circle of radius 33 px has about 2*pi*33 = 207 edge pixels; most are blends.
    EXPECT_GT(partial, 120);
    EXPECT_LT(partial, 420);
    EXPECT_EQ(img.at(50, 50), (Rgba8{255, 255, 255, 255}));
}

// A filled shape with an outline is meshed as one strip whose inner rim runs from the
// outline's colour into the fill's; drawn, it must look as the fill with the outline laid
// over it does, at the sizes the figures are drawn (a pixel's outline on a thin limb, a
// head, a mirrored and turned concave patch).
TEST(Renderer, OutlinedShapesLookLikeTheirFillWithTheOutlineOver) {
    struct Case {
        const char* shape;  // without fill and outline
        float scale, rotation;
    };
    const Case cases[] = {
        {R"("kind": "capsule", "points": [[0, 0.23], [0, -0.23]], "radius": 0.07)", 1, 30},
        {R"("kind": "circle", "center": [0, 0], "radius": 0.3)", 1, 0},
        {R"("kind": "polygon", "points": [[-0.285,0.06],[-0.24,0.186],[-0.09,0.294],[0.105,0.291],[0.255,0.165],[0.291,0.05],[0.165,0.135],[-0.15,0.15]])",
         -1.5f, 200},
    };
    auto spriteOf = [](const std::string& shape, bool fill, bool outline) {
        // The width even without the outline, so each of them has the same ring.
        std::string s = R"({"shapes": [{)" + shape + R"(, "outlineWidth": 0.035)";
        if (fill) s += R"(, "fill": "#3f8cff")";
        if (outline) s += R"(, "outline": "#12141a")";
        return sprite((s + "}]}").c_str());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Sprite whole = spriteOf(c.shape, true, true), fill = spriteOf(c.shape, true, false),
                     outline = spriteOf(c.shape, false, true);
        // The sandbox's zoom: 720 pixels for 13 units.
        DrawList one = listFor(80, 80, 80 * 6.5f / 720), layered = listFor(80, 80, 80 * 6.5f / 720);
        one.add(place(&whole, {0, 0}, c.rotation, {c.scale, std::fabs(c.scale)}));
        layered.add(place(&fill, {0, 0}, c.rotation, {c.scale, std::fabs(c.scale)}));
        layered.add(place(&outline, {0, 0}, c.rotation, {c.scale, std::fabs(c.scale)}));
        const Image a = render(one, 80, 80), b = render(layered, 80, 80);
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        int worst = 0, inked = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            const Rgba8 p = a.pixels[i], q = b.pixels[i];
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            inked += p != kClear8;
        }
        EXPECT_GT(inked, 150) << "the shape is drawn at all";
        // Where the outline's outer rim is part covered, the fill's own feather used to show
        // through it a little; it is gone, which is the only difference.
        EXPECT_LE(worst, 40) << "no pixel differs by more than a sixth of the range";
    }
}

TEST(Renderer, WorldLinesBlendColourAlongTheirLength) {
    DrawList list = listFor(100, 100);
    WorldLine l;
    l.a = {-4, 0}, l.b = {4, 0};
    l.startWidth = l.endWidth = 0.5f;
    l.startColor = {1, 0, 0, 1}, l.endColor = {0, 0, 1, 1};
    list.add(l);
    Image img = render(list, 100, 100);
    EXPECT_GT(img.at(12, 50).r, 200);
    EXPECT_GT(img.at(88, 50).b, 200);
    EXPECT_TRUE(between(img.at(50, 50), kRed8, kBlue8));
    EXPECT_EQ(img.at(50, 40), kClear8);
}

TEST(Renderer, ScreenItemsScaleToTheOutputAndDrawOverTheWorld) {
    const Sprite box = sprite(kRedBox);
    DrawList list = listFor(100, 50);  // logical size; the output is twice as large
    list.add(place(&box, {0, 0}, 0, {20, 20}));
    list.add(ScreenImage{.rect = {10, 10, 20, 20}, .tint = {0, 0, 1, 1}});
    list.add(ScreenImage{.rect = {60, 10, 20, 20}, .sprite = &box, .tint = {0, 1, 0, 1}});  // the red box tinted green: black
    Image img = render(list, 200, 100, "screen.png");
    EXPECT_EQ(img.at(40, 40), kBlue8);    // 20..60 in output pixels
    EXPECT_EQ(img.at(130, 40), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.at(100, 90), kRed8);    // world behind
    EXPECT_EQ(img.at(10, 10), kRed8);
}

int inkPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += img.at(x, y) == kClear8 ? 0 : 1;
    }
    return n;
}

TEST(Renderer, TextDrawsInsideItsRectWithAlignment) {
    if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "no " << kDefaultFontPath;
    DrawList list = listFor(200, 100);
    list.add(text({0, 0, 200, 50}, "Left", 24, {1, 1, 1, 1}, TextAlign::Left, TextVAlign::Top));
    list.add(text({0, 50, 200, 50}, "Right", 24, {1, 1, 0, 1}, TextAlign::Right, TextVAlign::Bottom));
    Image img = render(list, 200, 100, "text.png");
    EXPECT_GT(inkPixels(img, 0, 0, 70, 50), 50);
    EXPECT_EQ(inkPixels(img, 100, 0, 200, 50), 0);
    EXPECT_GT(inkPixels(img, 130, 50, 200, 100), 50);
    EXPECT_EQ(inkPixels(img, 0, 50, 100, 100), 0);
    bool yellow = false;
    for (const Rgba8& p : img.pixels) yellow = yellow || (p.r > 250 && p.g > 250 && p.b < 40);
    EXPECT_TRUE(yellow);
}

TEST(Renderer, MissingFontSkipsTextQuietly) {
    auto r = Renderer::createOffscreen(50, 50);
    ASSERT_TRUE(r);
    r->setFontPath("/nonexistent/font.ttf");
    DrawList list = listFor(50, 50);
    list.add(text({0, 0, 50, 50}, "x", 20, {1, 1, 1, 1}));
    r->draw(list);
    r->draw(list);  // logged once, drawn never
    auto img = r->capture();
    ASSERT_TRUE(img);
    EXPECT_EQ(inkPixels(*img, 0, 0, 50, 50), 0);
}

TEST(Renderer, SavedPngReadsBack) {
    const Sprite box = sprite(kRedBox);
    DrawList list = listFor(64, 48);
    list.add(place(&box, {0, 0}));
    auto r = Renderer::createOffscreen(64, 48);
    ASSERT_TRUE(r);
    r->draw(list);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "readback.png").string();
    ASSERT_TRUE(r->savePNG(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(s->h, 48);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 24 * rgba->pitch + 32 * 4;
    EXPECT_EQ((Rgba8{px[0], px[1], px[2], px[3]}), kRed8);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    EXPECT_FALSE(r->savePNG("/nonexistent/dir/x.png"));
    EXPECT_FALSE(Renderer::createOffscreen(0, 10));
}

// A small scene with every shape kind, saved for a person to look at; the checks pin
// the colours that matter.
TEST(Renderer, GalleryOfEveryShapeKind) {
    const Sprite figure = sprite(R"({"shapes": [
        {"kind": "line", "points": [[-0.5,-2.5],[0,-1],[0.5,-2.5]], "width": 0.22, "fill": "#1b1b24", "cap": "round"},
        {"kind": "capsule", "points": [[0,-1],[0,0.6]], "radius": 0.13, "fill": "#1b1b24"},
        {"kind": "line", "points": [[-0.9,-0.6],[0,0.4],[0.9,-0.6]], "width": 0.18, "fill": "#1b1b24", "cap": "round"},
        {"kind": "circle", "center": [0,1.15], "radius": 0.45, "fill": "#f4e2c8", "outline": "#1b1b24", "outlineWidth": 0.08}]})");
    const Sprite crate = sprite(R"({"shapes": [
        {"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "#b07a3c", "outline": "#4a2f12", "outlineWidth": 0.12},
        {"kind": "line", "points": [[-1,-1],[1,1]], "width": 0.12, "fill": "#4a2f12", "cap": "butt"}]})");
    const Sprite star = sprite(R"({"shapes": [{"kind": "polygon",
        "points": [[0,1],[0.22,0.3],[0.95,0.3],[0.36,-0.12],[0.59,-0.81],[0,-0.38],[-0.59,-0.81],[-0.36,-0.12],[-0.95,0.3],[-0.22,0.3]],
        "fill": "#ffd23f", "outline": "#8a5a00", "outlineWidth": 0.06}]})");
    DrawList list = listFor(480, 320, 4);
    list.clearColor = {0.85f, 0.88f, 0.92f, 1};
    list.add(place(&figure, {-3, 0}));
    list.add(place(&figure, {-1, 0}, -20, {-1, 1}, {1, 0.4f, 0.4f, 1}));
    list.add(place(&crate, {2, -2}, 15, {0.9f, 0.9f}));
    list.add(place(&star, {3.5f, 1.5f}, 10, {1.2f, 1.2f}));
    WorldLine rope;
    rope.a = {-1, 1.6f}, rope.b = {3.5f, 1.5f}, rope.startWidth = 0.05f, rope.endWidth = 0.15f;
    rope.startColor = rope.endColor = {0.4f, 0.25f, 0.1f, 1};
    list.add(rope);
    list.add(ScreenImage{.rect = {8, 8, 120, 36}, .tint = {0.1f, 0.1f, 0.15f, 0.8f}});
    list.add(text({8, 8, 120, 36}, "Stickbox", 20, {1, 1, 1, 1}, TextAlign::Center, TextVAlign::Middle));
    list.add(ScreenImage{.rect = {440, 8, 32, 32}, .sprite = &star, .tint = {}, .preserveAspect = true});
    Image img = render(list, 480, 320, "gallery.png");
    ASSERT_EQ(img.width, 480);
    EXPECT_EQ(img.at(120, 114), (Rgba8{244, 226, 200, 255}));  // the first head, untinted
    EXPECT_EQ(img.at(120, 132), (Rgba8{27, 27, 36, 255}));     // its neck
    const Rgba8 middle = img.at(380, 100);
    EXPECT_GT(middle.r, 250);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.b, 80);
    // The translucent panel over the light background, with white text inside it.
    EXPECT_NEAR(img.at(10, 10).r, 0.1 * 0.8 * 255 + 0.85 * 0.2 * 255, 2);
    EXPECT_GT(inkPixels(img, 8, 8, 128, 44), 120 * 36 - 10);
    bool white = false;
    for (int y = 8; y < 44; ++y) {
        for (int x = 8; x < 128; ++x) white = white || img.at(x, y) == Rgba8{255, 255, 255, 255};
    }
    EXPECT_TRUE(white);
}

}  // namespace
}  // namespace sb
