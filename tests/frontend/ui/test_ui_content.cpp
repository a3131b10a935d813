// A menu written as content: it loads, its buttons click through their bindings, a
// press on a button over a world object stays with the button, and it renders.
#include <filesystem>
#include <fstream>

#include "assets/content/content.h"
#include "frontend/render/frame_drawer.h"
#include "frontend/sdl/renderer.h"
#include "frontend/ui/ui_pointer.h"
#include "ui_fixture.h"

namespace sb::test {
namespace {

// The "bar" colour ends in an alpha byte, e6 or 230 of 255, so the top bar is slightly
// see-through.
constexpr const char* kPalette = R"({"ink": "#161a24", "slate": "#2b3142", "bar": "#1d2230e6",
  "leaf": "#3fa34d", "berry": "#c8433b", "paper": "#f4f1e8", "sun": "#f2c94c", "wood": "#b07a45"})";
// White fill, so the Image colour that tints it decides what shows: leaf on Play, berry on Delete.
constexpr const char* kPill = R"({"shapes": [{"kind": "capsule", "points": [[-1.4, 0], [1.4, 0]], "radius": 0.5,
  "fill": "#ffffff", "outline": "ink", "outlineWidth": 0.07}]})";
constexpr const char* kCrate = R"({"shapes": [{"kind": "polygon", "points": [[-1,-1],[1,-1],[1,1],[-1,1]],
  "fill": "wood", "outline": "ink", "outlineWidth": 0.08},
  {"kind": "line", "points": [[-0.9,-0.9],[0.9,0.9]], "width": 0.12, "fill": "ink"}]})";

// Buttons are 20 units in from the corners; the second sits at the centre, over the crate.
constexpr const char* kMenu = R"({"name": "Menu", "objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "slate"}}, {"type": "Counter"}]},
  {"name": "crate", "transform": {"scale": [1.5, 1.5]},
   "components": [{"type": "SpriteRenderer", "fields": {"sprite": "crate"}}, {"type": "BoxCollider", "fields": {"size": [2, 2]}},
                  {"type": "Counter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}], "children": [
    {"name": "Top bar", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 130]}},
       {"type": "Image", "fields": {"color": "bar"}}],
     "children": [{"name": "Title", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, 0]}},
       {"type": "Text", "fields": {"text": "Stickbox", "fontSize": 64, "color": "sun", "alignment": "middleLeft"}}]}]},
    {"name": "Play", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                            "anchoredPosition": [-20, 20], "sizeDelta": [360, 120]}},
       {"type": "Image", "fields": {"sprite": "pill", "color": "leaf"}},
       {"type": "Button", "fields": {"target": "Main Camera", "component": "Counter", "operation": "bump"}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Play", "fontSize": 48, "color": "paper"}}]}]},
    {"name": "Delete", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
       {"type": "Image", "fields": {"sprite": "pill", "color": "berry"}},
       {"type": "Button", "fields": {"target": "crate", "component": "Counter", "operation": "bump"}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Delete all", "fontSize": 40, "color": "paper"}}]}]}
  ]}
]})";

// Writes the content above to a temporary folder for each test, so the library reads real files,
// and removes it afterwards.
class UiContent : public UiTest {
protected:
    UiContent() {
        dir = std::filesystem::path(::testing::TempDir()) / "stickbox_ui_content";
        // Clears what a run that ended before its destructor left behind; a folder that does not
        // exist is no error.
        std::filesystem::remove_all(dir);
        write("palette.json", kPalette);
        write("sprites/pill.json", kPill);
        write("sprites/crate.json", kCrate);
        write("scenes/menu.json", kMenu);
        write("scenes/index.json", R"({"scenes": ["menu.json"]})");
    }
    ~UiContent() override { std::filesystem::remove_all(dir); }
    void write(const std::string& relative, const char* text) {
        const auto p = dir / relative;
        // An ofstream creates no folders, so sprites/ and scenes/ must exist first. The temporary
        // stream closes at the end of its statement, which puts the text on disk before load()
        // reads it.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Lays the object out on each call, so the answer follows the current screen size. An unknown
    // name fails the expectation before the null pointer is used.
    Vec2 centreOf(const char* name) {
        ScreenRect r;
        Object* o = world.findByName(name);
        EXPECT_TRUE(o && screenRectOf(*o, r)) << name;
        return r.center();
    }
    std::filesystem::path dir;
    ContentLibrary library;
};

TEST_F(UiContent, AMenuFromContentClicksAndRenders) {
    // The fixture's own objects are not part of this scene.
    world.destroy(canvasObject);
    // The menu has a "Main Camera" too, and both Play's target and the lookup below go by that
    // name.
    world.destroy(world.findByName("Main Camera"));
    frameAt({0, 0});
    ASSERT_TRUE(library.load(dir)) << ::testing::PrintToString(library.errorLines());
    ASSERT_TRUE(library.install(world));
    world.openScene(0);
    // Two thirds of the canvas reference: Play's 360x120 units become 240x80 pixels, Delete's
    // 300x100 about 200x67.
    setScreen(1280, 720);
    auto* camera = world.findByName("Main Camera")->getComponent<Counter>();
    auto* crate = world.findByName("crate")->getComponent<Counter>();

    drag(centreOf("Play"));
    EXPECT_EQ(camera->bumps, 1);
    // "Delete" covers the middle of the crate: the button takes the press.
    drag(centreOf("Delete"));
    // The crate's one Counter tells the two routes apart: bumps rise through the button's binding,
    // downs through a press that reaches the world object.
    EXPECT_EQ(crate->bumps, 1);
    EXPECT_EQ(crate->downs, 0);
    // The crate spans y 252 to 468 and Delete ends near 393, so 440 meets only the crate.
    drag({600, 440});  // on the crate (216 px across) above the button: the world's
    EXPECT_EQ(crate->downs, 1);

    FrameDrawer drawer;
    // Set before installUi, which then makes the UI one of the drawer's screen layers.
    world.services.drawing = &drawer;
    installUi(world);
    // The hover tint takes several frames to settle.
    for (int i = 0; i < 12; ++i) frameAt(centreOf("Play"));  // hovered
    DrawList list;
    drawer.fill(world, list);
    auto renderer = Renderer::createOffscreen(1280, 720);
    ASSERT_TRUE(renderer);
    renderer->draw(list);
    const auto png = std::filesystem::path(::testing::TempDir()) / "ui_menu.png";
    EXPECT_TRUE(renderer->savePNG(png.string()));
    std::printf("  screenshot: %s\n", png.string().c_str());
    const auto img = renderer->capture();
    ASSERT_TRUE(img);
    // Screen y counts up from the bottom and image rows down from the top: y 53 is row 666. The
    // 719 is tied to the height of 720.
    auto at = [&](Vec2 p) { return img->at(static_cast<int>(p.x), 719 - static_cast<int>(p.y)); };
    // Both samples lie 25 pixels in from the button's left edge, on the fill and clear of the
    // centred label.
    const Rgba8 play = at(centreOf("Play") + Vec2{-95, 0}), del = at(centreOf("Delete") + Vec2{-75, 0});
    EXPECT_GT(play.g, play.r + 60);  // leaf green, a little darker while hovered
    // 0xa3 is leaf's own green, so an untinted button would fail here.
    EXPECT_LT(play.g, 0xa3);
    EXPECT_GT(del.r, del.g + 100);   // berry red over the crate
    // This point is up and left of the crate's centre, well off the ink diagonal, so it shows
    // wood.
    const Rgba8 crateWood = at({600, 440});
    EXPECT_GT(crateWood.r, crateWood.b + 50);
}

}  // namespace
}  // namespace sb::test
