// Anchored rectangles resolve to the right screen pixels as the window changes size.
#include <functional>

#include <nlohmann/json.hpp>

#include "frontend/ui/ui_layout.h"
#include "ui_fixture.h"

namespace sb::test {
namespace {

// Checks the mapping from anchors, pivot, position and size in canvas units to screen pixels, with
// y counted upwards from the bottom edge. Most tests build objects under the fixture's 1920x1080
// canvas, set the window size or a property, and compare the pixel rectangle with numbers worked
// out by hand. The last one compares a layout object that lives across changes with nodes
// collected from scratch. One test leaves geometry aside and reads a text alignment through the
// type registry.
void expectRect(const ScreenRect& r, ScreenRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.w, want.w, 0.01f) << what;
    EXPECT_NEAR(r.h, want.h, 0.01f) << what;
}

// A missing rectangle is recorded as a failure but does not stop the test, since gtest's fatal
// ASSERT macros cannot be used in a function that returns a value.
ScreenRect rectOf(const Object* o) {
    ScreenRect r;
    EXPECT_TRUE(screenRectOf(*o, r)) << o->name();
    return r;
}

using UiLayout = UiTest;

TEST_F(UiLayout, AnchoredRectanglesFollowTheWindowSize) {
    // A 200x80 button 20 units in from the bottom-right corner, a label centred in it, a
    // top bar 100 units high across the whole width, a panel pinned left of centre.
    Object* corner = rect("corner", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                     .position = {-20, 20}, .size = {200, 80}});
    Object* label = rect("label", {.size = {100, 40}}, corner);
    // The anchors span the full width, so size.x = 0 means no difference from the parent's width,
    // while size.y is a plain height.
    Object* bar = rect("bar", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 100}});
    Object* panel = rect("panel", {.pivot = {1, 0.5f}, .position = {-10, 30}, .size = {300, 200}});

    struct Case {
        int w, h;
        ScreenRect corner, label, bar, panel;
    };
    // Every unit length shrinks by this factor, but anchor points come from the real window. At
    // 1280x720 the corner button's left edge is 1280 - (20 + 200) * k, about 1133.3.
    const float k = 720.0f / 1080.0f;  // matching by height
    for (const Case& c : {
             // At scale 1 the panel's right edge is 10 left of the centre, 950, so its left edge
             // is 650. Its pivot is at half height, so the bottom is 540 + 30 - 100 = 470.
             Case{1920, 1080, {1700, 20, 200, 80}, {1750, 40, 100, 40}, {0, 980, 1920, 100},
                  {1920 / 2.0f - 310, 540 + 30 - 100, 300, 200}},
             Case{1280, 720, {1280 - 220 * k, 20 * k, 200 * k, 80 * k}, {1280 - 170 * k, 40 * k, 100 * k, 40 * k},
                  {0, 720 - 100 * k, 1280, 100 * k}, {640 - 310 * k, 360 - 70 * k, 300 * k, 200 * k}},
             // A wider window keeps the height's scale; the bar stretches, the corner stays put.
             Case{2560, 1080, {2340, 20, 200, 80}, {2390, 40, 100, 40}, {0, 980, 2560, 100},
                  {1280 - 310, 470, 300, 200}},
         }) {
        // No frame runs after this, so the rectangles must follow the window size at the moment
        // they are asked for.
        setScreen(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        expectRect(rectOf(corner), c.corner, "corner " + at);
        expectRect(rectOf(label), c.label, "label " + at);
        expectRect(rectOf(bar), c.bar, "bar " + at);
        expectRect(rectOf(panel), c.panel, "panel " + at);
    }
}

TEST_F(UiLayout, MatchFactorBlendsWidthAndHeight) {
    setScreen(960, 1080);  // half the reference width, the full height
    struct Case {
        float match, scale;
    };
    // The blend is geometric: the width ratio is 0.5 and the height ratio 1, so a match of 0.5
    // gives sqrt(0.5 * 1), about 0.7071, and not the mean 0.75.
    for (const Case c : {Case{1, 1}, Case{0, 0.5f}, Case{0.5f, 0.70710678f}}) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.match;
    }
}

TEST_F(UiLayout, LocalScaleGrowsARectangleAboutItsPivotAndScalesItsChildren) {
    Object* box = rect("box", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100},
                               .size = {200, 100}});
    Object* inner = rect("inner", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 10},
                                   .size = {20, 20}},
                         box);
    box->setLocalScale({1.5f, 2});
    expectRect(rectOf(box), {100, 100, 300, 200}, "box");
    // The parent's scale applies to the child's offset as well as its size: x = 100 + 10 * 1.5, y
    // = 100 + 10 * 2, and 20x20 becomes 30x40.
    expectRect(rectOf(inner), {115, 120, 30, 40}, "inner");
}

TEST_F(UiLayout, HiddenObjectsAndObjectsOutsideACanvasHaveNoScreenRectangle) {
    Object* shown = rect("shown", {});
    Object* hidden = rect("hidden", {});
    Object* child = rect("child of hidden", {}, hidden);
    hidden->setActive(false);
    // Made without a parent, so it has a RectTransform but no canvas above it.
    Object* loose = world.createObject("not UI");
    loose->addComponent<RectTransform>();
    ScreenRect r;
    EXPECT_TRUE(screenRectOf(*shown, r));
    EXPECT_FALSE(screenRectOf(*hidden, r));
    EXPECT_FALSE(screenRectOf(*child, r));
    EXPECT_FALSE(screenRectOf(*loose, r));
    // Comes last because `shown` needs the enabled canvas for the check above.
    canvas->setEnabled(false);
    EXPECT_FALSE(screenRectOf(*shown, r));
}

TEST_F(UiLayout, TextAlignmentReadsFromContentByName) {
    const FieldInfo* f = types().find("Text")->field("alignment");
    ASSERT_TRUE(f);
    Object* o = rect("label", {});
    auto* text = o->addComponent<UiText>();
    // Reading a field takes a resolver for references; an alignment refers to nothing, so one that
    // finds nothing will do.
    struct NoRefs : FieldResolver {
        Object* resolveObject(const std::string&) override { return nullptr; }
        const Sprite* resolveSprite(const std::string&) override { return nullptr; }
        const SoundClip* resolveClip(const std::string&) override { return nullptr; }
    } resolver;
    std::string error;
    // The first letter's case does not matter when reading, whereas writing gives the lower-case
    // form checked below.
    EXPECT_TRUE(f->fromJson(f->address(*text), "LowerRight", resolver, error)) << error;
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(f->toJson(f->address(*text)), "lowerRight");
    EXPECT_FALSE(f->fromJson(f->address(*text), "centre", resolver, error));
    // A rejected name must produce an error that mentions accepted ones, and must leave the
    // earlier value in place.
    EXPECT_NE(error.find("middleCenter"), std::string::npos) << error;
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
}

// A layout kept from frame to frame is laid out again after each change the world makes to
// what it shows, so it always matches one laid out afresh.
TEST_F(UiLayout, AKeptLayoutFollowsEveryChangeToWhatItShows) {
    Object* panel = rect("panel", {.pivot = {0, 0}, .position = {-300, -200}, .size = {400, 300}});
    Object* inner = rect("inner", {.pivot = {0, 0}, .position = {10, 10}, .size = {50, 50}}, panel);
    Object* other = rect("other", {.position = {500, 0}, .size = {200, 50}});
    Object* plain = world.createObject("plain", other);
    Object* item = world.createObject("item");
    // Inactive and outside both canvases, this is only the source for the copy made later inside
    // `panel`.
    item->addComponent<RectTransform>();
    item->setActive(false);
    Object* topObject = world.createObject("top");
    auto* top = topObject->addComponent<Canvas>();
    rect("cover", {.size = {2000, 2000}}, topObject);
    ::sb::UiLayout kept;

    // The changes build on each other, so their order matters. `panel` is shown again before the
    // steps that work inside it, and `inner` and `plain` are both under `other` by the time it is
    // destroyed, so the steps that use them come earlier.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"hidden", [&] { panel->setActive(false); }},
        {"shown", [&] { panel->setActive(true); }},
        {"mirrored", [&] { panel->setLocalScale({-1, 1}); }},
        {"moved", [&] { inner->getComponent<RectTransform>()->setAnchoredPosition({40, 60}); }},
        {"resized", [&] { inner->getComponent<RectTransform>()->setSizeDelta({80, 20}); }},
        {"re-parented", [&] { inner->setParent(other); }},
        {"a child made", [&] { world.createObject("child", panel); }},
        {"a rectangle added", [&] { plain->addComponent<RectTransform>(); }},
        {"a rectangle removed", [&] { world.destroy(plain->getComponent<RectTransform>()); }},
        {"a copy made inside", [&] { world.instantiate(*item, {.parent = panel, .active = true}); }},
        {"removed", [&] { world.destroy(other); }},
        {"the window resized", [&] { setScreen(1280, 720); }},
        {"the canvases reordered", [&] { top->sortingOrder = -1; }},
        {"a canvas switched off", [&] { top->setEnabled(false); }},
        {"a canvas's scale changed", [&] { canvas->matchWidthOrHeight = 0; }},
    };
    std::vector<UiNode> fresh;
    for (const auto& [what, change] : changes) {
        // Lays out the state before the change, so that the kept layout has something out of date
        // to replace; without this call a missed change could go unnoticed.
        kept.nodes(world);
        change();
        // A whole frame passes first, so both layouts are taken from the same settled world.
        frameAt({0, 0});
        collectUi(world, fresh);
        EXPECT_TRUE(kept.nodes(world) == fresh) << what;
    }
}

}  // namespace
}  // namespace sb::test
