// What the UI puts in a frame's draw list, and how it looks rendered.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "frontend/render/draw_list.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/sdl/renderer.h"
#include "frontend/ui/ui_draw.h"
#include "frontend/ui/ui_layout.h"
#include "frontend/ui/ui_pointer.h"
#include "ui_fixture.h"

namespace sb::test {
namespace {

using UiDraw = UiTest;

DrawList listFor(const World& world) {
    DrawList list;
    list.camera = {{0, 0}, 5, world.screen.width, world.screen.height};
    return list;
}

TEST_F(UiDraw, RectanglesBecomeTopLeftPixelsInHierarchyOrder) {
    setScreen(1280, 720);  // 2/3 of the reference
    Object* panel = rect("panel", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {30, 60},
                                   .size = {300, 150}});
    panel->addComponent<UiImage>()->color = {1, 0, 0, 1};
    Object* label = rect("label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, panel);
    auto* text = label->addComponent<UiText>();
    text->text = "Play";
    text->alignment = TextAnchor::LowerRight;
    Object* hidden = rect("hidden", {}, panel);
    hidden->addComponent<UiImage>();
    hidden->setActive(false);
    Object* top = rect("top", {});
    top->addComponent<UiImage>()->color = {0, 0, 1, 0.5f};

    DrawList list = listFor(world);
    drawUi(world, list);
    ASSERT_EQ(list.screen().size(), 3u);
    EXPECT_FALSE(list.screen()[0].text);
    EXPECT_TRUE(list.screen()[1].text);
    EXPECT_FALSE(list.screen()[2].text);
    const PixelRect p = list.images()[0].rect;  // 20, 40 from the bottom-left, 200x100
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 720 - 40 - 100);
    EXPECT_FLOAT_EQ(p.w, 200);
    EXPECT_FLOAT_EQ(p.h, 100);
    const ScreenText& t = list.texts()[0];
    EXPECT_FLOAT_EQ(t.rect.y, p.y);
    EXPECT_FLOAT_EQ(t.fontSize, 28.0f * 720 / 1080);
    EXPECT_EQ(t.align, TextAlign::Right);
    EXPECT_EQ(t.valign, TextVAlign::Bottom);
    EXPECT_EQ(list.images()[1].tint, (Color{0, 0, 1, 0.5f}));

    // An output with twice the pixels (HiDPI) gets the same layout, doubled.
    DrawList big;
    big.camera = {{0, 0}, 5, 2560, 1440};
    drawUi(world, big);
    EXPECT_FLOAT_EQ(big.images()[0].rect.y, 2 * p.y);
    EXPECT_FLOAT_EQ(big.texts()[0].fontSize, 2 * t.fontSize);
}

TEST_F(UiDraw, TheFrameDrawerDrawsTheUiOverTheWorld) {
    FrameDrawer drawer;
    world.services.drawing = &drawer;
    installUi(world);  // now with a drawer: the UI becomes one of its screen layers
    std::string error;
    const auto box = parseSprite(nlohmann::json::parse(
        R"({"shapes": [{"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]], "fill": "#ff0000"}]})"), nullptr, error);
    ASSERT_TRUE(box) << error;
    world.createObject("crate")->addComponent<SpriteRenderer>()->sprite = {"box", &*box};
    rect("panel", {})->addComponent<UiImage>();
    DrawList list;
    drawer.fill(world, list);
    EXPECT_EQ(list.sprites().size(), 1u);
    ASSERT_EQ(list.images().size(), 1u);
    EXPECT_FLOAT_EQ(list.images()[0].rect.x, 960 - 50);
}

Sprite pill() {
    std::string error;
    auto s = parseSprite(nlohmann::json::parse(R"({"name": "pill", "shapes": [
        {"kind": "capsule", "points": [[-1.4, 0], [1.4, 0]], "radius": 0.5, "fill": "#ffffff",
         "outline": "#1b2030", "outlineWidth": 0.08}]})"),
                         nullptr, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Sprite{};
}

// Renders the list at the world's screen size; saves it under the test's temp folder.
Image render(const World& world, const DrawList& list, const char* png) {
    auto r = Renderer::createOffscreen(world.screen.width, world.screen.height);
    EXPECT_TRUE(r);
    if (!r) return {};
    r->draw(list);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / png).string();
    EXPECT_TRUE(r->savePNG(path));
    std::printf("  screenshot: %s\n", path.c_str());
    auto img = r->capture();
    return img ? *img : Image{};
}

Rgba8 at(const Image& img, Vec2 screen) {  // bottom-left screen pixels
    return img.at(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
}

// A grey card with a red top-left quarter: any mirror moves the red.
Sprite flag() {
    std::string error;
    auto s = parseSprite(nlohmann::json::parse(R"({"name": "flag", "shapes": [
        {"kind": "polygon", "points": [[-2, -1], [2, -1], [2, 1], [-2, 1]], "fill": "#808080"},
        {"kind": "polygon", "points": [[-2, 0], [0, 0], [0, 1], [-2, 1]], "fill": "#ff0000"}]})"),
                         nullptr, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Sprite{};
}

// A negative local scale mirrors the image and its children's about the rectangle's
// centre; the rectangle, and what the pointer hits, stay put.
TEST_F(UiDraw, NegativeScaleMirrorsTheImagesButKeepsTheRectangle) {
    setScreen(960, 540);  // half the reference: the card is 200x100 px about (480, 270)
    const Sprite sprite = flag();
    Counter* target = nullptr;
    Button* card = button("card", {.size = {400, 200}}, target);
    card->getComponent<UiImage>()->sprite = {"flag", &sprite};
    card->getComponent<UiImage>()->color = {1, 1, 1, 1};
    Object* tab = rect("tab", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {80, 80}},
                       &card->object());
    tab->addComponent<UiImage>()->color = {0, 1, 0, 1};
    const ScreenRect unscaled{380, 220, 200, 100};

    struct Case {
        Vec2 scale;
        const char* png;
        Vec2 red;  // the quarter that shows red, as -1/+1 from the centre
        Vec2 tab;  // the corner the tab sits in
    };
    for (const Case& c : {Case{{1, 1}, "ui_mirror_none.png", {-1, 1}, {-1, -1}},
                          Case{{-1, 1}, "ui_mirror_x.png", {1, 1}, {1, -1}},
                          Case{{1, -1}, "ui_mirror_y.png", {-1, -1}, {-1, 1}},
                          Case{{-1, -1}, "ui_mirror_xy.png", {1, -1}, {1, 1}}}) {
        SCOPED_TRACE(c.png);
        card->object().setLocalScale(c.scale);
        DrawList list = listFor(world);
        list.clearColor = {0.1f, 0.1f, 0.2f, 1};
        drawUi(world, list);
        const Image img = render(world, list, c.png);
        ASSERT_EQ(img.width, 960);
        const Vec2 centre = unscaled.center();
        for (float qx : {-1.0f, 1.0f})
            for (float qy : {-1.0f, 1.0f}) {
                const Rgba8 p = at(img, centre + Vec2{qx * 50, qy * 25});
                const bool red = qx == c.red.x && qy == c.red.y;
                EXPECT_EQ(p.r > 200 && p.g < 60, red) << qx << "," << qy;
                if (!red) {
                    EXPECT_TRUE(p.r > 100 && p.r < 160 && p.g > 100 && p.g < 160) << qx << "," << qy;
                }
            }
        const Vec2 tabAt = centre + Vec2{c.tab.x * 80, c.tab.y * 30};  // 20 px in from the corner
        const Rgba8 t = at(img, tabAt);
        EXPECT_TRUE(t.g > 200 && t.r < 60) << "tab";

        ScreenRect r;
        ASSERT_TRUE(screenRectOf(card->object(), r));
        EXPECT_EQ(r, unscaled);
        // One object's rectangle, laid out down its own ancestors, is the one the whole UI
        // gives it, mirrored children included.
        std::vector<UiNode> nodes;
        collectUi(world, nodes);
        for (const UiNode& n : nodes) {
            ScreenRect own;
            ASSERT_TRUE(screenRectOf(*n.object, own)) << n.object->name();
            EXPECT_EQ(own, n.rect) << n.object->name();
        }
        EXPECT_EQ(uiObjectAt(world, tabAt), tab);
        EXPECT_EQ(uiObjectAt(world, centre + Vec2{-c.tab.x * 80, -c.tab.y * 30}), &card->object());
        const int before = target->bumps;
        frameAt({unscaled.x + 3, centre.y}, Press::Click);  // just inside the left edge
        EXPECT_EQ(target->bumps, before + 1);
    }
}

// A picture made at run time (a download) is stretched over the image's rectangle, its
// top row at the top, tinted, drawn in hierarchy order, and mirrored like a sprite.
TEST_F(UiDraw, APictureIsStretchedOverTheImageInItsOwnColours) {
    setScreen(960, 540);
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 2;
    picture->pixels = {{255, 0, 0, 255}, {0, 255, 0, 255},     // top row: red, green
                       {0, 0, 255, 255}, {255, 255, 0, 255}};  // bottom row: blue, yellow
    Object* panel = rect("panel", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {200, 200},
                                   .size = {160, 120}});  // 80x60 px from (100, 100)
    UiImage* image = panel->addComponent<UiImage>();
    image->setPicture(picture);
    Object* dot = rect("dot", {.size = {20, 20}}, panel);  // a child over the centre
    dot->addComponent<UiImage>()->color = {1, 1, 1, 1};

    DrawList list = listFor(world);
    list.clearColor = {0, 0, 0, 1};
    drawUi(world, list);
    ASSERT_EQ(list.images().size(), 2u);
    EXPECT_EQ(list.images()[0].picture.get(), picture.get());
    EXPECT_FALSE(list.images()[1].picture);
    const Image img = render(world, list, "ui_picture.png");
    ASSERT_EQ(img.width, 960);
    const Image* shot = &img;
    auto expectColour = [&](Vec2 screen, Rgba8 want, const char* what) {
        const Rgba8 p = at(*shot, screen);
        EXPECT_TRUE(std::abs(p.r - want.r) < 8 && std::abs(p.g - want.g) < 8 && std::abs(p.b - want.b) < 8)
            << what << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    };
    expectColour({110, 150}, {255, 0, 0, 255}, "top left");
    expectColour({170, 150}, {0, 255, 0, 255}, "top right");
    expectColour({110, 110}, {0, 0, 255, 255}, "bottom left");
    expectColour({170, 110}, {255, 255, 0, 255}, "bottom right");
    expectColour({140, 130}, {255, 255, 255, 255}, "the child over it");
    expectColour({95, 130}, {0, 0, 0, 255}, "outside");

    image->color = {1, 1, 1, 0.5f};  // tinted half transparent over black
    panel->setLocalScale({-1, 1});   // and mirrored: red moves to the right
    list = listFor(world);
    list.clearColor = {0, 0, 0, 1};
    drawUi(world, list);
    const Image mirrored = render(world, list, "ui_picture_mirrored.png");
    ASSERT_EQ(mirrored.width, 960);
    shot = &mirrored;
    expectColour({170, 150}, {128, 0, 0, 255}, "mirrored top right");
    expectColour({110, 110}, {128, 128, 0, 255}, "mirrored bottom left");
}

// A menu as a player sees it: a title bar, a row of four pill buttons (the second
// hovered, the third pressed, the fourth disabled), each with a white label.
TEST_F(UiDraw, ButtonsLookHoveredPressedAndDisabled) {
    setScreen(1280, 720);
    const Sprite sprite = pill();
    Object* bar = rect("bar", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 140}});
    bar->addComponent<UiImage>()->color = {0.16f, 0.18f, 0.24f, 1};
    auto* title = rect("title", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, bar)->addComponent<UiText>();
    title->text = "Stickbox";
    title->fontSize = 72;
    title->color = {0.96f, 0.85f, 0.35f, 1};

    const char* labels[] = {"Normal", "Hovered", "Pressed", "Disabled"};
    Button* buttons[4];
    Counter* unused = nullptr;
    for (int i = 0; i < 4; ++i) {
        Button* b = button(labels[i], {.position = {-630.0f + 420 * i, 0}, .size = {360, 120}}, unused);
        auto* image = b->getComponent<UiImage>();
        image->sprite = {"pill", &sprite};
        image->color = {0.25f, 0.55f, 0.95f, 1};
        auto* label = rect("label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &b->object())
                          ->addComponent<UiText>();
        label->text = labels[i];
        label->fontSize = 40;
        label->color = {1, 1, 1, 1};
        buttons[i] = b;
    }
    buttons[3]->interactable = false;
    auto centreOf = [&](int i) {
        ScreenRect r;
        EXPECT_TRUE(screenRectOf(buttons[i]->object(), r));
        return r.center();
    };
    // Over the second button, then holding a press on the third, each long enough for
    // the tints to settle.
    for (int i = 0; i < 12; ++i) frameAt(centreOf(1));
    DrawList hovered = listFor(world);
    hovered.clearColor = {0.85f, 0.87f, 0.9f, 1};
    drawUi(world, hovered);
    const Image a = render(world, hovered, "ui_hovered.png");
    frameAt(centreOf(2), Press::Down);
    for (int i = 0; i < 12; ++i) frameAt(centreOf(2));
    DrawList pressed = listFor(world);
    pressed.clearColor = hovered.clearColor;
    drawUi(world, pressed);
    const Image b = render(world, pressed, "ui_pressed.png");
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(b.width, 1280);

    // Sample the fill left of each label (buttons are 240 px wide here), away from the
    // text and the outline.
    auto fill = [&](const Image& img, int i) { return at(img, centreOf(i) + Vec2{-95, 0}); };
    const Rgba8 normal = toRgba8({0.25f, 0.55f, 0.95f, 1});
    const Rgba8 hover = toRgba8(multiply({0.25f, 0.55f, 0.95f, 1}, buttons[1]->highlightedColor));
    const Rgba8 press = toRgba8(multiply({0.25f, 0.55f, 0.95f, 1}, buttons[2]->pressedColor));
    auto near = [](Rgba8 p, Rgba8 q) { return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2; };
    EXPECT_TRUE(near(fill(a, 0), normal));
    EXPECT_TRUE(near(fill(a, 1), hover));
    EXPECT_TRUE(near(fill(a, 2), normal));
    EXPECT_TRUE(near(fill(b, 1), normal));
    EXPECT_TRUE(near(fill(b, 2), press));
    // Disabled: half transparent over the light background, so lighter than normal.
    EXPECT_GT(fill(a, 3).r, normal.r + 40);
    // The labels draw: white pixels inside the pressed button's middle.
    int white = 0;
    const Vec2 c = centreOf(2);
    for (int y = -15; y <= 15; ++y)
        for (int x = -70; x <= 70; ++x) {
            const Rgba8 p = at(b, c + Vec2{static_cast<float>(x), static_cast<float>(y)});
            white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
        }
    EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace sb::test
