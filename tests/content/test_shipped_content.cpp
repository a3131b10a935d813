// The content that ships with the game loads cleanly and plays.
#include "app/game_types.h"
#include "assets/content/fixture.h"

#include "frontend/audio/audio_source.h"
#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/scroll_grid.h"
#include "figures/bin.h"
#include "figures/stick_press.h"
#include "scene/display.h"
#include "ui/camera_button.h"
#include "ui/create_instance.h"
#include "ui/menu_button.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace sb::test {
namespace {

// Every sound the game ships is heard and none clips: a recipe that renders to silence or
// past full scale is a broken sound, whatever its file says.
TEST_F(ContentTest, EveryShippedSoundIsAudibleAndDoesNotClip) {
    registerAllTypes();
    ASSERT_TRUE(library.load(STICKBOX_CONTENT_DIR)) << joined(library.errorLines());
    ASSERT_FALSE(library.clips().empty());
    for (const auto& [name, clip] : library.clips()) {
        ASSERT_FALSE(clip.samples.empty()) << name;
        float peak = 0;
        for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(clip.length(), 0.02f) << name;
        EXPECT_LT(clip.length(), 6.0f) << name;
    }
}

TEST_F(ContentTest, ShippedContentLoadsAndItsBuiltinScenePlays) {
    registerAllTypes();  // shipped content uses every component type the game has
    ASSERT_TRUE(library.load(STICKBOX_CONTENT_DIR)) << joined(library.errorLines());
    ASSERT_TRUE(library.install(world)) << joined(library.errorLines());

    // One compact palette for the game, and a sprite for every prop.
    EXPECT_GE(library.palette().size(), 12u);
    EXPECT_LE(library.palette().size(), 48u);
    for (const char* name : {"box", "ball", "floor"}) EXPECT_TRUE(library.sprite(name)) << name;

    int scene = world.sceneIndex("Builtin");
    ASSERT_GE(scene, 0);
    world.openScene(scene);
    Camera* camera = world.mainCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().name(), "Main Camera");

    std::vector<Object*> floors = world.findWithTag("floor");
    ASSERT_EQ(floors.size(), 1u);
    auto* floorBox = floors[0]->getComponent<BoxCollider>();
    ASSERT_TRUE(floorBox);
    EXPECT_EQ(floors[0]->getComponent<RigidBody>(), nullptr);  // static

    std::vector<Object*> props;
    for (Object* o : world.objects())
        if (o->activeInHierarchy() && (o->name() == "box(Clone)" || o->name() == "ball(Clone)")) props.push_back(o);
    ASSERT_EQ(props.size(), 6u);

    // Everything falls and comes to rest on the floor, not through it.
    for (int i = 0; i < 600; ++i) world.frame(1.0f / 60.0f);
    float floorTop = floors[0]->position().y + floorBox->size().y * 0.5f;
    for (Object* p : props) {
        ASSERT_TRUE(p->getComponent<RigidBody>());
        EXPECT_GT(p->position().y, floorTop) << p->name();
        EXPECT_LT(p->position().y, floorTop + 3.0f) << p->name();
    }
}

struct Binding {
    const char* path;
    const char* component;
    const char* operation;
};

// The shipped content opened at one of its scenes, with lookups that also see inactive objects.
class ShippedScene : public ContentTest {
protected:
    void expectBindings(std::initializer_list<Binding> bindings) const;
    void open(const std::string& scene) {
        registerAllTypes();
        ASSERT_TRUE(library.load(STICKBOX_CONTENT_DIR)) << joined(library.errorLines());
        ASSERT_TRUE(library.install(world)) << joined(library.errorLines());
        const int index = world.sceneIndex(scene);
        ASSERT_GE(index, 0) << scene;
        world.openScene(index);
    }
    // The scene object at a path of names from the top level, active or not.
    Object* find(const std::string& path) const {
        Object* o = nullptr;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string step = path.substr(from, to - from);
            Object* next = nullptr;
            if (!o) {
                for (Object* top : world.objects())
                    if (!top->parent() && !top->isTemplate() && top->name() == step) next = top;
            } else {
                next = o->findChild(step);
            }
            if (!next) return nullptr;
            o = next;
            from = to + 1;
        }
        return o;
    }
    // Where a UI object would be on a screen of this size, at this anchored position.
    ScreenRect layoutAt(Object& o, int width, int height) {
        world.screen = {width, height};
        ScreenRect r;
        EXPECT_TRUE(screenRectOf(o, r)) << o.name();
        return r;
    }
};

TEST_F(ShippedScene, ScenesAreNumberedMenuSandboxThenTheBuiltinRoom) {
    open("Builtin");
    EXPECT_EQ(world.sceneIndex("Menu"), 0);
    EXPECT_EQ(world.sceneIndex("SampleScene"), 1);  // the menu's play button loads number 1
    EXPECT_EQ(world.sceneIndex("Builtin"), 2);
}

// Each button's click goes to the operation the menu and sandbox expect of it.
void ShippedScene::expectBindings(std::initializer_list<Binding> bindings) const {
    for (const Binding& b : bindings) {
        Object* o = find(b.path);
        ASSERT_TRUE(o) << b.path;
        auto* button = o->getComponent<Button>();
        ASSERT_TRUE(button) << b.path;
        EXPECT_EQ(button->target.get(), o) << b.path;
        EXPECT_EQ(button->component, b.component) << b.path;
        EXPECT_EQ(button->operation, b.operation) << b.path;
        // ...and that operation exists on a component the target carries.
        const TypeInfo* type = types().find(b.component);
        ASSERT_TRUE(type) << b.component;
        EXPECT_TRUE(type->operation(b.operation)) << b.path;
        bool carried = false;
        for (Component* c : o->components()) carried |= c->typeName() == b.component;
        EXPECT_TRUE(carried) << b.path;
        // Every button has a hovered and a pressed look.
        EXPECT_TRUE(button->highlightedSprite || button->highlightedColor != button->normalColor) << b.path;
        EXPECT_TRUE(button->pressedSprite || button->pressedColor != button->normalColor) << b.path;
        // ...and clicks audibly.
        EXPECT_TRUE(button->clickSound && button->clickSound.name == "ui_click") << b.path;
    }
}

TEST_F(ShippedScene, TheMenuHasATitleAPlayButtonAndTheModeSwitch) {
    open("Menu");
    ASSERT_TRUE(world.mainCamera());
    expectBindings({{"Canvas/PlayButton", "MenuButton", "OnClickPlay"},
                                              {"Canvas/ModeButton", "MenuButton", "OnClickMode"}});
    Object* title = find("Canvas/Title");
    ASSERT_TRUE(title && title->getComponent<UiText>());
    EXPECT_EQ(title->getComponent<UiText>()->text, "STICKBOX");
    Object* mode = find("Canvas/ModeButton");
    EXPECT_TRUE(mode->getComponent<UiImage>());
    auto* menuButton = mode->getComponent<MenuButton>();
    ASSERT_TRUE(menuButton);
    ASSERT_EQ(menuButton->sprites.size(), 2u);
    EXPECT_TRUE(menuButton->sprites[0] && menuButton->sprites[1]);
    EXPECT_NE(menuButton->sprites[0].name, menuButton->sprites[1].name);
}

TEST_F(ShippedScene, TheSandboxRoomHasItsTaggedFloorWallsAndThreeLooks) {
    open("SampleScene");
    for (const char* tag : {"floor", "zid", "zid2"}) {
        std::vector<Object*> tagged = world.findWithTag(tag);
        ASSERT_EQ(tagged.size(), 1u) << tag;
        EXPECT_TRUE(tagged[0]->getComponent<BoxCollider>()) << tag;
        EXPECT_FALSE(tagged[0]->getComponent<RigidBody>()) << tag;
    }
    display& d = findDisplay(world);
    ASSERT_EQ(d.bgs.size(), 3u);
    ASSERT_EQ(d.zid.size(), 3u);
    // Background 1 by default: its backdrop and wall set alone are shown, and no look
    // carries a collider (hiding a look must not open the room).
    for (std::size_t i = 0; i < 3; ++i) {
        for (const ObjectRef* look : {&d.bgs[i], &d.zid[i]}) {
            ASSERT_TRUE(*look) << i;
            EXPECT_EQ(look->get()->activeSelf(), i == 0) << look->get()->name();
            EXPECT_TRUE(look->get()->getComponent<SpriteRenderer>()) << look->get()->name();
            EXPECT_FALSE(look->get()->getComponent<Collider>()) << look->get()->name();
        }
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(d.bgs[i].get()->getComponent<SpriteRenderer>()->sprite.name,
                      d.bgs[j].get()->getComponent<SpriteRenderer>()->sprite.name);
            EXPECT_NE(d.zid[i].get()->getComponent<SpriteRenderer>()->sprite.name,
                      d.zid[j].get()->getComponent<SpriteRenderer>()->sprite.name);
        }
    }
    // The three figures stand on the floor and are collected for delete-all.
    for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"}) EXPECT_TRUE(find(name)) << name;
    world.frame(1.0f / 60.0f);
    EXPECT_GE(d.globalList.size(), 3u);
}

TEST_F(ShippedScene, TheSandboxControllerIsWiredToTheSceneAndTheSharedTemplates) {
    open("SampleScene");
    Camera* camera = world.mainCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().tag(), "MainCamera");
    display& d = findDisplay(world);

    // The pointer anchor: a kinematic body with a free hinge and its checker trigger.
    ASSERT_TRUE(d.mouseHinge);
    Object& anchor = *d.mouseHinge.get();
    ASSERT_TRUE(anchor.getComponent<RigidBody>());
    EXPECT_EQ(anchor.getComponent<RigidBody>()->bodyType(), BodyType::Kinematic);
    ASSERT_TRUE(anchor.getComponent<HingeJoint>());
    EXPECT_FALSE(anchor.getComponent<HingeJoint>()->connectedBody());
    Object* checker = anchor.findChild("HingeCheckerCollider");
    ASSERT_TRUE(checker);
    ASSERT_TRUE(checker->getComponent<Collider>());
    EXPECT_TRUE(checker->getComponent<Collider>()->isTrigger());
    // World presses query the point under the pointer: the anchor must never be what they find.
    EXPECT_EQ(checker->layer(), Physics::kIgnoreRaycastLayer);

    EXPECT_TRUE(d.audioSource);
    EXPECT_EQ(d.zoomI, find("Canvas/Toolbar/ZoomInButton"));
    EXPECT_EQ(d.zoomO, find("Canvas/Toolbar/ZoomOutButton"));
    ASSERT_TRUE(d.bgButton);
    EXPECT_TRUE(d.bgButton.get()->getComponent<UiImage>());

    // The item list starts closed, with its first category shown.
    ASSERT_TRUE(d.invList);
    EXPECT_FALSE(d.invList.get()->activeSelf());
    ASSERT_EQ(d.itemList.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(d.itemList[i]) << i;
        EXPECT_EQ(d.itemList[i].get()->activeSelf(), i == 0) << i;
    }
    // Launcher buttons are hidden until an object of their kind is pressed.
    for (const ObjectRef* b : {&d.chestButton, &d.ringButton, &d.tank1Button, &d.tank2Button, &d.tank3Button,
                               &d.heliButton, &d.tank4Button, &d.tank5Button, &d.tank8Button, &d.busButton}) {
        ASSERT_TRUE(*b);
        EXPECT_FALSE(b->get()->activeSelf()) << b->get()->name();
    }
    // Shared templates: figures by myId, zombie skins, blood, the bottles' shards.
    ASSERT_EQ(d.stickId.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(d.stickId[i]) << i;
        EXPECT_TRUE(d.stickId[i].get()->isTemplate()) << i;
        EXPECT_EQ(d.stickId[i].get()->name(), i == 0 ? "Stick" : "Stick" + std::to_string(i + 1));
    }
    for (const ObjectRef* t : {&d.zombie1Real, &d.zombie2Real, &d.zombie3Real, &d.krvObject}) {
        ASSERT_TRUE(*t);
        EXPECT_TRUE(t->get()->isTemplate()) << t->get()->name();
    }
    EXPECT_GE(d.stickDead.size(), 2u);
    // The items' shared effects: the explosion, the spark and its four looks, and the sounds
    // table (entries 2 and 3 are the cries of a shocked figure).
    for (const ObjectRef* t : {&d.explosion, &d.struja}) {
        ASSERT_TRUE(*t);
        EXPECT_TRUE(t->get()->isTemplate()) << t->get()->name();
    }
    ASSERT_GE(d.strujaEffects.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(d.strujaEffects[i]) << i;
    ASSERT_GE(d.sounds.size(), 4u);
    for (const ClipRef& clip : d.sounds) EXPECT_TRUE(clip);
    // The camera item's flash: a scene object shown only after a photo, over the screen,
    // that never takes the pointer from what lies under it.
    ASSERT_TRUE(d.blicFotoaparat);
    EXPECT_FALSE(d.blicFotoaparat.get()->isTemplate());
    EXPECT_FALSE(d.blicFotoaparat.get()->activeSelf());
    auto* flashImage = d.blicFotoaparat.get()->getComponent<UiImage>();
    ASSERT_TRUE(flashImage);
    EXPECT_FALSE(flashImage->raycastTarget);
    ASSERT_TRUE(d.effectFolder);
    ASSERT_GE(d.effectFolder.get()->childCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        Object* shard = d.effectFolder.get()->child(i);
        EXPECT_TRUE(shard->getComponent<RigidBody>() && shard->getComponent<Collider>() &&
                    shard->getComponent<SpriteRenderer>()) << i;
    }
    // The props until the item catalogue comes: draggable bodies with a picture.
    for (const char* name : {"box", "ball", "plank", "bottle1", "bottle2"}) {
        Object* prop = world.findTemplate(name);
        ASSERT_TRUE(prop) << name;
        EXPECT_TRUE(prop->getComponent<RigidBody>() && prop->getComponent<Collider>() &&
                    prop->getComponent<SpriteRenderer>()) << name;
        auto* press = prop->getComponent<stickPress>();
        ASSERT_TRUE(press) << name;
        EXPECT_EQ(press->rig.get(), prop->getComponent<RigidBody>()) << name;
    }

    // The bin keeps a trigger in the world under its picture: a dynamic body (a trigger
    // meets the kinematic anchor only from one) that never falls and that presses skip.
    Object* binObject = find("Canvas/Bin");
    ASSERT_TRUE(binObject);
    EXPECT_TRUE(binObject->getComponent<bin>());
    ASSERT_TRUE(binObject->getComponent<RigidBody>());
    EXPECT_EQ(binObject->getComponent<RigidBody>()->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(binObject->getComponent<RigidBody>()->gravityScale(), 0);
    ASSERT_TRUE(binObject->getComponent<Collider>());
    EXPECT_TRUE(binObject->getComponent<Collider>()->isTrigger());
    EXPECT_EQ(binObject->layer(), Physics::kIgnoreRaycastLayer);
}

// Every cell makes a template with the swish; the inventory's toggle and page buttons reach
// the bar's parts; the pan and rope buttons swap their pictures.
TEST_F(ShippedScene, TheSandboxCellsAndToolsCarryWhatTheirCommandsUse) {
    open("SampleScene");
    // Every item is made by a cell of the bar and by one of the item list, with the swish.
    std::map<std::string, std::pair<int, int>> madeBy;  // template: bar cells, list cells
    for (Object* o : world.objects()) {
        auto* cell = o->getComponent<createInstance>();
        auto* button = o->getComponent<Button>();
        if (o->isTemplate() || !cell || !button || button->operation != "OnClickCreate") continue;
        ASSERT_TRUE(cell->realItem) << o->name();
        EXPECT_TRUE(cell->realItem.get()->isTemplate()) << o->name();
        EXPECT_TRUE(cell->swish) << o->name();
        bool inList = false;
        for (Object* p = o->parent(); p; p = p->parent()) inList |= p->name() == "ItemList";
        auto& [bar, list] = madeBy[cell->realItem.get()->name()];
        ++(inList ? list : bar);
    }
    // The items are the six figures and every template the player can grab.
    std::vector<std::string> items = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};
    for (Object* t : world.objects())
        if (t->isTemplate() && !t->parent() && t->getComponent<stickPress>()) items.push_back(t->name());
    EXPECT_GE(items.size(), 40u);  // the collection found the catalogue
    for (const std::string& item : items) {
        EXPECT_GE(madeBy[item].first, 1) << item;
        EXPECT_GE(madeBy[item].second, 1) << item;
    }
    // The tabs show the four category panels, one each.
    for (int i = 0; i < 4; ++i) {
        Object* tab = find("Canvas/ItemList/Panel/Tab" + std::to_string(i + 1));
        ASSERT_TRUE(tab && tab->getComponent<createInstance>());
        EXPECT_EQ(tab->getComponent<createInstance>()->itemNumber, i);
    }
    // The toggle and the page buttons move the bar's own parts.
    for (const char* name : {"InventoryButton", "Page1Button", "Page2Button", "Page3Button"}) {
        auto* c = find(std::string("Canvas/") + name)->getComponent<cameraButton>();
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->inventoryBG, find("Canvas/InventoryBG")) << name;
        EXPECT_EQ(c->bin, find("Canvas/Bin")) << name;
        EXPECT_EQ(c->lineInventory, find("Canvas/InventoryBG/LineInventory")) << name;
        EXPECT_EQ(c->invL1, find("Canvas/invL1")) << name;
        EXPECT_EQ(c->invL2, find("Canvas/invL2")) << name;
        EXPECT_EQ(c->invL3, find("Canvas/invL3")) << name;
    }
    // The pan and rope buttons swap pictures on an image of their own and tint the rope's.
    auto* pan = find("Canvas/Toolbar/PanButton")->getComponent<cameraButton>();
    ASSERT_TRUE(pan && pan->imageMove);
    ASSERT_EQ(pan->moveSprites.size(), 2u);
    EXPECT_TRUE(pan->moveSprites[0] && pan->moveSprites[1]);
    auto* rope = find("Canvas/Toolbar/RopeButton")->getComponent<cameraButton>();
    ASSERT_TRUE(rope && rope->img);
    ASSERT_EQ(rope->ropeSprites.size(), 2u);
    EXPECT_TRUE(rope->ropeSprites[0] && rope->ropeSprites[1]);
    EXPECT_NE(rope->cGreen, rope->cRed);
    EXPECT_NE(rope->cGreen, (Color{1, 1, 1, 1}));  // tie mode must look unlike off
}

TEST_F(ShippedScene, TheSandboxButtonsAreBoundToTheirCommands) {
    open("SampleScene");
    expectBindings({
        {"Canvas/Toolbar/ThingsButton", "cameraButton", "OnClickThingsButton"},
        {"Canvas/Toolbar/ZoomInButton", "cameraButton", "onZoomInClick"},
        {"Canvas/Toolbar/ZoomOutButton", "cameraButton", "onZoomOutClick"},
        {"Canvas/Toolbar/PanButton", "cameraButton", "onMoveClick"},
        {"Canvas/Toolbar/RopeButton", "cameraButton", "onRopeClick"},
        {"Canvas/Toolbar/SlowButton", "cameraButton", "OnClickSlowButton"},
        {"Canvas/Toolbar/BackgroundButton", "cameraButton", "OnClickBg"},
        {"Canvas/Toolbar/DeleteAllButton", "cameraButton", "onDeleteAllClick"},
        {"Canvas/InventoryButton", "cameraButton", "onEnableInventoryClick"},
        {"Canvas/Page1Button", "cameraButton", "onInventory1Click"},
        {"Canvas/Page2Button", "cameraButton", "onInventory2Click"},
        {"Canvas/Page3Button", "cameraButton", "onInventory3Click"},
        {"Canvas/MirrorButton", "createInstance", "OnClickMirror"},
        {"Canvas/ItemList/Panel/XButton", "cameraButton", "OnClickXButton"},
        {"Canvas/ItemList/Panel/Tab1", "createInstance", "OnClickUiItem"},
        {"Canvas/ItemList/Panel/Tab4", "createInstance", "OnClickUiItem"},
        {"Canvas/invL1/Cell1", "createInstance", "OnClickCreate"},
        {"Canvas/invL2/Panel/Grid/Cells/Cell1", "createInstance", "OnClickCreate"},
        {"Canvas/invL3/Panel/Grid/Cells/Cell1", "createInstance", "OnClickCreate"},
        {"Canvas/ItemList/Panel/Category1/Grid/Cells/Cell1", "createInstance", "OnClickCreate"},
    });
    // The bar opens on page 1.
    EXPECT_TRUE(find("Canvas/invL1")->activeSelf());
    EXPECT_FALSE(find("Canvas/invL2")->activeSelf());
    EXPECT_FALSE(find("Canvas/invL3")->activeSelf());
}

// The inventory's background and bin move between fixed anchored heights (closed 63 and
// -136; page 1 27 and -313; pages 2 and 3 -57 and -738). In the canvas's units they must
// give a bin that stays on screen below the bar, clear of the toolbar, on the common
// screen sizes.
TEST_F(ShippedScene, TheInventoryHeightsLayOutOnCommonScreens) {
    open("SampleScene");
    Object* bg = find("Canvas/InventoryBG");
    Object* binObject = find("Canvas/Bin");
    ASSERT_TRUE(bg && binObject);
    auto* bgRect = bg->getComponent<RectTransform>();
    auto* binRect = binObject->getComponent<RectTransform>();
    ASSERT_TRUE(bgRect && binRect);
    EXPECT_EQ(bgRect->anchoredPosition().y, 27);  // open on page 1
    EXPECT_EQ(binRect->anchoredPosition().y, -313);
    EXPECT_EQ(binRect->anchoredPosition().x, bgRect->anchoredPosition().x);  // the toggle gives the bin the bar's x

    Object* toolbar = find("Canvas/Toolbar");
    ASSERT_TRUE(toolbar);
    struct State {
        float bgY, binY;
        const char* row;  // shown on this page; null when closed
    };
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1280, 800}}) {
        for (State s : {State{63, -136, nullptr}, State{27, -313, "Canvas/invL1"}, State{-57, -738, "Canvas/invL2"},
                        State{-57, -738, "Canvas/invL3"}}) {
            bgRect->setAnchoredPosition({bgRect->anchoredPosition().x, s.bgY});
            binRect->setAnchoredPosition({binRect->anchoredPosition().x, s.binY});
            for (const char* row : {"Canvas/invL1", "Canvas/invL2", "Canvas/invL3"})
                find(row)->setActive(s.row && std::string(row) == s.row);
            const ScreenRect bin = layoutAt(*binObject, w, h), bar = layoutAt(*bg, w, h);
            const ScreenRect tools = layoutAt(*toolbar, w, h);
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " bin at " + std::to_string(s.binY));
            EXPECT_GE(bin.y, 0);                              // on screen
            EXPECT_LE(bin.y + bin.h, bar.y + 1);              // below the bar's lower edge
            EXPECT_LE(bin.x + bin.w * 1.15f, tools.x);        // clear of the toolbar, grown too
            if (!s.row) continue;
            // The open page's cells sit between the bar and the bin, inside the screen.
            for (Object* cell : find(s.row)->children()) {
                const ScreenRect c = layoutAt(*cell, w, h);
                EXPECT_GE(c.y, bin.y + bin.h - 1) << cell->name();
                EXPECT_LE(c.x + c.w, tools.x) << cell->name();
            }
        }
    }
}

// Each page of the bar and each category of the item list is a scrolling grid bound to its
// own buttons, and every cell, scrolled into view, lies whole inside its grid, on screen,
// clear of the toolbar and big enough to tap: on a 16:9 laptop, a 20:9 phone and 16:10.
TEST_F(ShippedScene, EveryCellScrollsIntoViewWholeOnCommonScreens) {
    open("SampleScene");
    Object* toolbar = find("Canvas/Toolbar");
    ASSERT_TRUE(toolbar);
    std::vector<std::string> grids = {"Canvas/invL2/Panel/Grid", "Canvas/invL3/Panel/Grid"};
    for (int i = 1; i <= 4; ++i) grids.push_back("Canvas/ItemList/Panel/Category" + std::to_string(i) + "/Grid");
    for (const std::string& path : grids) {
        SCOPED_TRACE(path);
        Object* g = find(path);
        ASSERT_TRUE(g);
        auto* grid = g->getComponent<ScrollGrid>();
        ASSERT_TRUE(grid && grid->content && grid->thumb);
        for (auto [button, operation] : {std::pair{grid->upButton, "scrollUp"}, {grid->downButton, "scrollDown"}}) {
            ASSERT_TRUE(button) << operation;
            auto* b = button->getComponent<Button>();
            ASSERT_TRUE(b) << operation;
            EXPECT_EQ(b->target.get(), g);
            EXPECT_EQ(b->component, "ScrollGrid");
            EXPECT_EQ(b->operation, operation);
            EXPECT_TRUE(b->clickSound);
        }
        for (Object* p = g; p; p = p->parent()) p->setActive(true);  // its page, or the list on its tab
        const bool inBar = path.find("ItemList") == std::string::npos;
        std::set<Object*> seen;
        for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1280, 800}}) {
            for (int first = 0; first <= grid->lastFirstRow(); ++first) {
                grid->scrollTo(first);
                const ScreenRect area = layoutAt(*g, w, h), tools = layoutAt(*toolbar, w, h);
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " from row " + std::to_string(first));
                EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.w <= w && area.y + area.h <= h);
                if (inBar) {
                    EXPECT_LE(area.x + area.w, tools.x);
                }
                for (Object* cell : grid->content->children()) {
                    if (!cell->activeSelf()) continue;
                    const ScreenRect c = layoutAt(*cell, w, h);
                    EXPECT_TRUE(c.x >= area.x - 0.5f && c.y >= area.y - 0.5f && c.x + c.w <= area.x + area.w + 0.5f &&
                                c.y + c.h <= area.y + area.h + 0.5f) << cell->name();
                    EXPECT_GE(std::min(c.w, c.h), 60.0f * static_cast<float>(h) / 720) << cell->name();
                    seen.insert(cell);
                }
            }
        }
        EXPECT_EQ(seen.size(), grid->content->children().size()) << "some cells never come into view";
    }
}

TEST(ShippedContentDir, FindsTheSourceTreeContentInADevelopmentBuild) {
    std::filesystem::path dir = shippedContentDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "scenes" / "index.json"));
}

}  // namespace
}  // namespace sb::test
