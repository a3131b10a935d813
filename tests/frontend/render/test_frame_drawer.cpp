// The world as drawn: the main camera's view, sorting, mirroring, the renderer list.
#include "fixture.h"

#include "frontend/render/line_renderer.h"

namespace sb::test {
namespace {

// The camera sits away from the origin and the square on the same spot, so a view that ignored the
// camera's position would leave the centre pixel as background.
TEST_F(RenderTest, ABoxAtTheCameraLandsAtTheImageCentre) {
    camera->object().setPosition({30, -7});
    place({30, -7}, kRedC);
    Image img = draw();
    ASSERT_EQ(img.width, 160);
    EXPECT_EQ(img.at(80, 60), kRed);
    // The square is 2 units = 24 pixels across; the rest is the camera's background.
    EXPECT_EQ(img.at(80 - 10, 60 + 10), kRed);
    // Half the square is 12 pixels, so 15 pixels from the centre is just outside its right edge,
    // where the earlier probe 10 pixels out is still inside.
    EXPECT_EQ(img.at(80 + 15, 60), kBackground8);
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}}) EXPECT_EQ(img.at(x, y), kBackground8);
}

TEST_F(RenderTest, WorldYIsUpAndTheCameraSizeIsHalfTheHeight) {
    // The image is 120 pixels high and shows 2 * 2.5 = 5 units, hence 120 / 5 = 24 pixels per
    // unit.
    camera->orthographicSize = 2.5f;  // 24 pixels per unit
    place({0, 2}, kRedC);             // two units up: 48 pixels above the centre
    Image img = draw();
    // Image rows count downwards, so a point above the centre in the world has the smaller y: 60 -
    // 48 = 12.
    EXPECT_EQ(img.at(80, 60 - 48), kRed);
    EXPECT_EQ(img.at(80, 60), kBackground8);
}

// Two squares overlap at the centre; which one shows there.
TEST_F(RenderTest, SortingLayerThenOrderThenEnableOrderDecideOverlap) {
    struct Case {
        SortingLayer firstLayer;
        int firstOrder;
        SortingLayer secondLayer;
        int secondOrder;
        Rgba8 seen;
    } cases[] = {
        {SortingLayer::Items, 0, SortingLayer::Items, 0, kBlue},      // the later one on top
        {SortingLayer::Items, 5, SortingLayer::Items, 0, kRed},       // higher order on top
        {SortingLayer::Figures, -9, SortingLayer::Items, 50, kRed},   // the layer first
        {SortingLayer::Bg, 9, SortingLayer::Ui, -9, kBlue},
    };
    for (const Case& c : cases) {
        // Runs the fixture's set-up again for each case, since both squares are placed anew every
        // time and leftovers from the case before would take part in the overlap.
        SetUp();
        // Red covers x from -1.5 to 0.5 and blue from -0.5 to 1.5, so they share one unit around
        // the centre. The probes 15 pixels out lie at -1.25 and 1.25 units, where only one of them
        // reaches.
        SpriteRenderer* red = place({-0.5f, 0}, kRedC);
        SpriteRenderer* blue = place({0.5f, 0}, kBlueC);
        red->sortingLayer = c.firstLayer;
        red->order = c.firstOrder;
        blue->sortingLayer = c.secondLayer;
        blue->order = c.secondOrder;
        Image img = draw();
        EXPECT_EQ(img.at(80, 60), c.seen) << sortingLayerName(c.firstLayer) << " " << c.firstOrder << " / "
                                          << sortingLayerName(c.secondLayer) << " " << c.secondOrder;
        EXPECT_EQ(img.at(80 - 15, 60), kRed);  // each still shows where the other is not
        EXPECT_EQ(img.at(80 + 15, 60), kBlue);
    }
}

// A negative scale and flipX each mirror the sprite, and together they cancel out, as in the last
// case. Unmirrored, the sprite is red on its left half and blue on its right, so one pixel on each
// side tells which way round it was drawn.
TEST_F(RenderTest, NegativeScaleAndFlipXMirror) {
    struct Case {
        float scaleX;
        bool flipX;
        bool mirrored;
    } cases[] = {{1, false, false}, {-1, false, true}, {1, true, true}, {-1, true, false}};
    for (const Case& c : cases) {
        SetUp();
        SpriteRenderer* r = place({0, 0}, {1, 1, 1, 1}, halvesSprite());
        r->object().setLocalScale({c.scaleX, 1});
        r->flipX = c.flipX;
        Image img = draw();
        EXPECT_EQ(img.at(80 - 6, 60), c.mirrored ? kBlue : kRed) << c.scaleX << " " << c.flipX;
        EXPECT_EQ(img.at(80 + 6, 60), c.mirrored ? kRed : kBlue) << c.scaleX << " " << c.flipX;
    }
}

TEST_F(RenderTest, ChildrenDrawWithTheirParentsTransform) {
    Object* parent = world->createObject("parent");
    parent->setPosition({2, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2});
    SpriteRenderer* child = place({1, 0}, kGreenC, squareSprite(), parent);
    child->object().setLocalScale({0.25f, 0.25f});  // 1 unit across once the parent doubles it
    // Local (1, 0) turned a quarter and doubled: (0, 2) from the parent, (2, 2) in the world.
    DrawList list;
    fillWorld(*world, list);
    ASSERT_EQ(list.sprites().size(), 1u);
    EXPECT_NEAR(list.sprites()[0].position.x, 2, 1e-5);
    EXPECT_NEAR(list.sprites()[0].position.y, 2, 1e-5);
    EXPECT_NEAR(list.sprites()[0].rotation, 90, 1e-4);
    // Scales multiply down the tree: 2 from the parent times the child's 0.25 gives 0.5.
    EXPECT_NEAR(list.sprites()[0].scale.x, 0.5f, 1e-5);
    Image img = draw();
    EXPECT_EQ(img.at(80 + 24, 60 - 24), kGreen);
    // The child is 12 pixels across, so it ends 6 pixels from its centre and a probe 8 pixels out
    // must find background.
    EXPECT_EQ(img.at(80 + 24 + 8, 60 - 24), kBackground8);
}

TEST_F(RenderTest, OnlyActiveEnabledRenderersWithASpriteDraw) {
    SpriteRenderer* a = place({0, 0}, kRedC);
    SpriteRenderer* b = place({3, 0}, kBlueC);
    SpriteRenderer* none = place({-3, 0}, kGreenC);
    none->sprite = {};
    // Counts what is handed over for drawing, not pixels. Each call fills a new list, so nothing
    // from an earlier count is carried along.
    auto count = [&] {
        DrawList list;
        fillWorld(*world, list);
        return list.sprites().size();
    };
    EXPECT_EQ(count(), 2u);
    a->setEnabled(false);
    b->object().setActive(false);
    EXPECT_EQ(count(), 0u);
    a->setEnabled(true);
    b->object().setActive(true);
    EXPECT_EQ(count(), 2u);
    world->destroy(&a->object());
    world->frame(0.0f);  // removal takes effect at the end of the frame
    EXPECT_EQ(count(), 1u);
    // Being registered as drawable is separate from being drawn: the renderer with an empty sprite
    // stays in this list although fillWorld adds nothing for it.
    EXPECT_EQ(world->drawables().size(), 2u);  // b and the one without a sprite
}

TEST_F(RenderTest, ACopyDrawsLikeItsOriginal) {
    SpriteRenderer* r = place({-2, 0}, kRedC);
    r->sortingLayer = SortingLayer::Effects;
    r->order = 7;
    r->flipX = true;
    Object* copy = world->instantiate(r->object(), Vec2{2, 0}, 0);
    auto* c = copy->getComponent<SpriteRenderer>();
    ASSERT_NE(c, nullptr);
    // Compares addresses: the copy refers to the very same sprite and does not get a duplicate of
    // its shapes.
    EXPECT_EQ(c->sprite.sprite, &squareSprite());
    EXPECT_EQ(c->sortingLayer, SortingLayer::Effects);
    EXPECT_EQ(c->order, 7);
    // Checked on the field because the square has one colour, so a lost flip would not show in the
    // picture.
    EXPECT_TRUE(c->flipX);
    Image img = draw();
    EXPECT_EQ(img.at(80 - 24, 60), kRed);
    EXPECT_EQ(img.at(80 + 24, 60), kRed);
}

TEST_F(RenderTest, SortingLayersReadNamesAndNumbersFromContent) {
    const FieldInfo* f = types().find("SpriteRenderer")->field("sortingLayer");
    ASSERT_NE(f, nullptr);
    // Reading a field from JSON requires a resolver for references. A sorting layer refers to
    // nothing, so one that finds nothing is enough.
    struct NoRefs : FieldResolver {
        Object* resolveObject(const std::string&) override { return nullptr; }
        const Sprite* resolveSprite(const std::string&) override { return nullptr; }
        const SoundClip* resolveClip(const std::string&) override { return nullptr; }
    } resolver;
    SortingLayer layer{};
    std::string error;
    EXPECT_TRUE(f->fromJson(&layer, "figures", resolver, error));
    EXPECT_EQ(layer, SortingLayer::Figures);
    EXPECT_TRUE(f->fromJson(&layer, 5, resolver, error));
    EXPECT_EQ(layer, SortingLayer::Ui);
    // The layer was read from the number 5 but is written back as its name.
    EXPECT_EQ(f->toJson(&layer), "ui");
    // Each entry is JSON text that gets parsed first, so the first one is the string front and the
    // others are a number past the last layer, a negative one, a fraction and null.
    for (const char* bad : {R"("front")", "6", "-1", "1.5", "null"}) {
        // Without clearing, the message from the previous bad value could satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(f->fromJson(&layer, nlohmann::json::parse(bad), resolver, error)) << bad;
        EXPECT_NE(error.find("sorting layer"), std::string::npos) << bad;
    }
}

TEST_F(RenderTest, LinesTakeTheirPointsInWorldLocalOrAttachedSpace) {
    Object* holder = world->createObject("holder");
    holder->setPosition({1, 1});
    holder->setLocalRotation(90);
    Object* end = world->createObject("end");
    end->setPosition({-4, 2});
    auto* line = holder->addComponent<LineRenderer>();
    line->start = {2, 0};
    line->end = {3, 3};
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;
    line->startColor = kRedC;
    line->endColor = kBlueC;
    line->sortingLayer = SortingLayer::Ui;
    line->order = 50;

    struct Case {
        bool worldSpace;
        bool attachEnd;
        Vec2 a, b;
    } cases[] = {
        {true, false, {2, 0}, {3, 3}},
        {false, false, {1, 3}, {-2, 4}},      // (2,0) and (3,3) turned a quarter, from (1,1)
        {true, true, {2, 0}, {-1, 5}},        // the end in end's space: (-4,2) + (3,3)
    };
    for (const Case& c : cases) {
        line->useWorldSpace = c.worldSpace;
        // Set in every case, null included, so that no case inherits the attachment of another.
        // Attaching changes only the end point; the start still follows useWorldSpace.
        line->endObject = c.attachEnd ? end : nullptr;
        DrawList list;
        fillWorld(*world, list);
        ASSERT_EQ(list.lines().size(), 1u);
        const WorldLine& l = list.lines()[0];
        EXPECT_NEAR(l.a.x, c.a.x, 1e-5);
        EXPECT_NEAR(l.a.y, c.a.y, 1e-5);
        EXPECT_NEAR(l.b.x, c.b.x, 1e-5);
        EXPECT_NEAR(l.b.y, c.b.y, 1e-5);
        EXPECT_EQ(l.startWidth, 0.2f);
        EXPECT_EQ(l.endWidth, 0.4f);
        EXPECT_EQ(l.startColor, kRedC);
        EXPECT_EQ(l.endColor, kBlueC);
        EXPECT_EQ(l.sortingLayer, static_cast<int>(SortingLayer::Ui));
        EXPECT_EQ(l.order, 50);
    }
    // An attached end that is removed leaves the point where it was written.
    line->endObject = end;
    // The last case left useWorldSpace on, so once the object is gone the end is read as the world
    // point (3, 3). While attached it was at x = -4 + 3 = -1.
    world->destroy(end);
    world->frame(0.0f);
    DrawList list;
    fillWorld(*world, list);
    EXPECT_NEAR(list.lines()[0].b.x, 3, 1e-5);
}

TEST_F(RenderTest, ALineIsDrawnWithItsColours) {
    auto* line = world->createObject("rope")->addComponent<LineRenderer>();
    line->start = {-4, 0};
    line->end = {4, 0};
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = kGreenC;
    Image img = draw();
    EXPECT_EQ(img.at(80, 60), kGreen);
    EXPECT_EQ(img.at(80, 60 - 10), kBackground8);  // half a unit = 6 pixels each side
}

TEST_F(RenderTest, ScreenLayersDrawAfterTheWorldInOrder) {
    place({0, 0}, kRedC);
    FrameDrawer drawer;
    std::string calls;
    // Makes a layer that logs its letter and adds one square over the image centre. The name and
    // colour are captured by value because they are parameters that end with this call, while the
    // log outlives the layers.
    auto layer = [&](char name, Color c) {
        return [&calls, name, c](World&, DrawList& list) {
            calls += name;
            list.add(ScreenImage{.rect = {70, 50, 20, 20}, .tint = c, .picture = {}});
        };
    };
    drawer.addScreenLayer(layer('b', kBlueC), 10);
    const auto green = drawer.addScreenLayer(layer('g', kGreenC), 0);
    drawer.addScreenLayer(layer('c', kBlueC), 10);
    DrawList list;
    drawer.fill(*world, list);
    // Lower order numbers run first, and equal ones run in the order they were added: g at 0, then
    // b and c at 10.
    EXPECT_EQ(calls, "gbc");
    EXPECT_EQ(list.sprites().size(), 1u);  // the world is there too
    EXPECT_EQ(list.images().size(), 3u);

    // A layer may remove another (or itself) while drawing; it takes effect next frame.
    calls.clear();
    // At order 20 this runs after the other three, so green has already drawn in the first fill
    // and is absent from the second: gbc, then bc. The second fill passes the same handle again,
    // so removing a layer that is already gone has to be harmless.
    drawer.addScreenLayer([&](World&, DrawList&) { drawer.removeScreenLayer(green); }, 20);
    drawer.fill(*world, list);
    drawer.fill(*world, list);
    EXPECT_EQ(calls, "gbcbc");

    auto r = Renderer::createOffscreen(160, 120);
    ASSERT_TRUE(r);
    r->draw(list);
    EXPECT_EQ(r->capture()->at(80, 60), kBlue);  // screen items cover the world
}

TEST_F(RenderTest, WithoutAMainCameraOnlyTheScreenIsDrawn) {
    place({0, 0}, kRedC);
    world->destroy(&camera->object());
    world->frame(0.0f);
    DrawList list;
    fillWorld(*world, list);
    EXPECT_TRUE(list.sprites().empty());
    // The view still gets its pixel width although there is no camera to take a position from.
    EXPECT_EQ(list.camera.width, 160);
}

}  // namespace
}  // namespace sb::test
