// cameraButton on the toolbar: the background and slow-motion buttons, delete all, the
// inventory bar and the item list, and the one place a due interstitial may show.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "ads/ad_controller.h"
#include "online/ads/advert_service.h"
#include "host/store.h"
#include "frontend/ui/rect_transform.h"
#include "scene/camera_time.h"
#include "scene/fake_adverts.h"
#include "scene/sandbox_fixture.h"
#include "ui/camera_button.h"

namespace sb::test {

// A sandbox with a store of its own on disk, set as the world's store service. The helpers make
// toolbar objects with the components the tests read back: an image for its tint, a RectTransform
// for its place.
class ToolbarTest : public SandboxTest {
protected:
    // The path is ready by now, as member initialisers run before this body. The store is optional
    // so that it can be built after its directory exists.
    ToolbarTest() {
        std::filesystem::create_directories(dir);
        store.emplace(dir);
        world.services.store = &*store;
    }
    ~ToolbarTest() override { std::filesystem::remove_all(dir); }

    // A toolbar button with its own image.
    cameraButton& button(const char* name) {
        Object* o = world.createObject(name);
        o->addComponent<UiImage>();
        return *o->addComponent<cameraButton>();
    }
    Object* screenObject(const char* name, Vec2 at) {
        Object* o = world.createObject(name);
        o->addComponent<RectTransform>()->setAnchoredPosition(at);
        return o;
    }
    static Vec2 placeOf(const ObjectRef& o) { return o->getComponent<RectTransform>()->anchoredPosition(); }
    static Color tintOf(const cameraButton& b) { return b.getComponent<UiImage>()->color; }
    // Reads each object's own active flag, whatever its parents' state, in table order.
    static std::vector<bool> shown(const std::vector<ObjectRef>& table) {
        std::vector<bool> out;
        for (const ObjectRef& o : table) out.push_back(o->activeSelf());
        return out;
    }

    // The process id and the test's name keep tests that run side by side from sharing stored
    // values.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
        ("stickbox-toolbar-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::optional<Store> store;
};

TEST_F(ToolbarTest, TheBackgroundButtonCyclesThreeBackgroundsWithItsOwnTints) {
    display& d = makeSandbox();
    cameraButton& bg = button("BgButton");
    struct Step {
        int stored;
        Color tint;
        std::vector<bool> shown;
    };
    // Each click stores the next number in the cycle 2, 3, 1 and shows only the entry at that
    // number minus one, in both tables: storing 2 shows index 1.
    const Step steps[] = {
        {2, {0.3015308f, 0.8301887f, 0.7526523f, 1}, {false, true, false}},
        {3, {0.2431373f, 0.282353f, 0.4156863f, 1}, {false, false, true}},
        {1, {0.06603771f, 0.06603771f, 0.06603771f, 1}, {true, false, false}},  // not the creation tint
    };
    for (const Step& s : steps) {
        bg.OnClickBg();
        // The default of 0 is not an expected value, so a choice that was never stored fails here.
        EXPECT_EQ(store->getInt("bg", 0), s.stored);
        EXPECT_EQ(tintOf(bg), s.tint) << s.stored;
        EXPECT_EQ(shown(d.bgs), s.shown) << s.stored;
        EXPECT_EQ(shown(d.zid), s.shown) << s.stored;
    }
    // An unknown stored choice makes the button inert.
    store->setInt("bg", 7);
    // The third step left background 1 showing, and it must still be showing after the click.
    const Color before = tintOf(bg);
    bg.OnClickBg();
    EXPECT_EQ(store->getInt("bg", 0), 7);
    EXPECT_EQ(tintOf(bg), before);
    EXPECT_EQ(shown(d.bgs), (std::vector<bool>{true, false, false}));
}

// The slow button steps only the time scale, fading its image; off the steps it does nothing.
TEST_F(ToolbarTest, TheSlowButtonStepsTheTimeScaleAndIsInertOffTheSteps) {
    makeSandbox();
    cameraButton& slow = button("SlowButton");
    // A known physics step, checked after each click: the button must change the time scale and
    // leave this alone.
    world.time.setFixedDeltaTime(0.02f);
    struct Step {
        float scale, alpha;
    };
    // Four clicks go down a quarter at a time and wrap round to 1, while the image's alpha falls
    // by 0.2 a step and returns to 1.
    for (Step s : {Step{0.75f, 0.8f}, Step{0.5f, 0.6f}, Step{0.25f, 0.4f}, Step{1, 1}}) {
        slow.OnClickSlowButton();
        EXPECT_EQ(world.time.timeScale(), s.scale);
        EXPECT_EQ(tintOf(slow), (Color{1, 1, 1, s.alpha})) << s.scale;
        EXPECT_EQ(world.time.fixedDeltaTime(), 0.02f) << s.scale;
    }
    // During an explosion's slow motion (0.25) it goes straight to 1.
    startSlowMotion(world);
    slow.OnClickSlowButton();
    EXPECT_EQ(world.time.timeScale(), 1);

    // 0.3 is none of the button's steps. The image is painted red because the steps write white,
    // so any rewrite of the colour would show.
    world.time.setTimeScale(0.3f);
    slow.getComponent<UiImage>()->color = {1, 0, 0, 1};
    slow.OnClickSlowButton();
    EXPECT_EQ(world.time.timeScale(), 0.3f);
    EXPECT_EQ(tintOf(slow), (Color{1, 0, 0, 1}));
}

TEST_F(ToolbarTest, DeleteAllRemovesWhatIsLeftAndEmptiesTheList) {
    display& d = makeSandbox();
    ObjectRef kept = world.createObject("outside the list");
    std::vector<ObjectRef> listed;
    for (const char* name : {"Stick(Clone)", "box(Clone)", "ball(Clone)"}) {
        // The test keeps its own references, as the list is empty after the click and can no
        // longer tell what it held.
        listed.emplace_back(world.createObject(name));
        d.globalList.push_back(listed.back());
    }
    // Leaves a dead entry for delete all to meet; the fault count at the end shows that it got
    // past it without a fault.
    world.destroy(listed[0].get());  // gone by itself, its entry stays
    frames(1);
    // Switched on first, so that finding it off afterwards is the click's doing.
    d.tank3Button->setActive(true);

    button("DeleteAll").onDeleteAllClick();
    EXPECT_TRUE(d.globalList.empty());
    EXPECT_FALSE(d.tank3Button->activeSelf());
    // A frame passes before the check, so deletions put off until the frame's end count too.
    frames(1);
    for (const ObjectRef& o : listed) EXPECT_EQ(o, nullptr);
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(world.faults.total(), 0);
}

// An inventory bar worked by four buttons, a toggle and one for each page, all wired to the same
// background, bin, line and rows. It starts open on page 1, and page and open state live in the
// display, so each button sees what the others did.
class InventoryTest : public ToolbarTest {
protected:
    InventoryTest() {
        d = &makeSandbox();
        inventoryBG = screenObject("InventoryBG", {40, 27});
        theBin = screenObject("Bin", {900, -313});
        // The bin's x differs from the bar's 40, which lets a test tell whose x a move used.
        line = world.createObject("Line");
        for (ObjectRef* row : {&rows[0], &rows[1], &rows[2]}) {
            *row = world.createObject("Row");
            (*row)->setActive(false);
        }
        rows[0]->setActive(true);
        toggle = &bar("Toggle");
        for (int i = 0; i < 3; ++i) pages[i] = &bar("Page");
    }
    cameraButton& bar(const char* name) {
        cameraButton& b = button(name);
        b.inventoryBG = inventoryBG;
        b.bin = theBin;
        b.lineInventory = line;
        b.invL1 = rows[0];
        b.invL2 = rows[1];
        b.invL3 = rows[2];
        return b;
    }
    // n runs from 1 to 3. Each page has its own click method, so page n is pressed on its own
    // button, at index n - 1.
    void page(int n) {
        cameraButton* p = pages[n - 1];
        if (n == 1) p->onInventory1Click();
        else if (n == 2) p->onInventory2Click();
        else p->onInventory3Click();
    }
    std::vector<bool> rowsShown() const { return {rows[0]->activeSelf(), rows[1]->activeSelf(), rows[2]->activeSelf()}; }

    display* d = nullptr;
    ObjectRef inventoryBG, theBin, line, rows[3];
    cameraButton* toggle = nullptr;
    cameraButton* pages[3] = {};
};

TEST_F(InventoryTest, PagesMoveTheBarAndTheBinAndTheBarReopensOnItsPage) {
    // A page changes only the heights: the bar goes from 27 to -57 and the bin from -313 to -738.
    page(2);
    EXPECT_EQ(d->invPage, 2);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, -57}));
    EXPECT_EQ(placeOf(theBin), (Vec2{900, -738})) << "a page keeps the bin's own x";

    // Closing leaves invPage at 2, which is how the bar finds its page when it opens again.
    toggle->onEnableInventoryClick();  // close
    EXPECT_FALSE(d->inventoryIsEnabled);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, 63}));
    EXPECT_EQ(placeOf(theBin), (Vec2{40, -136})) << "the toggle puts the bin under the bar";
    EXPECT_FALSE(line->activeSelf());
    // The toggle is flipped vertically while the bar is closed and turned back when it opens.
    EXPECT_EQ(toggle->object().localScale(), (Vec2{1, -1}));

    page(3);  // closed: nothing but the advert chance
    EXPECT_EQ(d->invPage, 2);
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, 63}));

    toggle->onEnableInventoryClick();  // open again, on page 2
    EXPECT_TRUE(d->inventoryIsEnabled);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, -57}));
    EXPECT_EQ(placeOf(theBin), (Vec2{40, -738}));
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(toggle->object().localScale(), (Vec2{1, 1}));

    // The bin goes back to the height of page 1 but stays at x 40, where the toggle put it, and
    // does not return to its first x of 900.
    page(1);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, 27}));
    EXPECT_EQ(placeOf(theBin), (Vec2{40, -313}));
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(InventoryTest, ABarOpenedOnAnUnknownPageShowsAndMovesNothing) {
    // Closes the bar first, so that the opening click is the one that meets page 4. The open flag
    // still flips, while the rows, the line and the bar's height of 63 stay as closing left them.
    toggle->onEnableInventoryClick();
    d->invPage = 4;
    toggle->onEnableInventoryClick();
    EXPECT_TRUE(d->inventoryIsEnabled);
    EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(placeOf(inventoryBG), (Vec2{40, 63}));
    EXPECT_FALSE(line->activeSelf());
}

// The item list: the things button opens it and hides the banner, the X button closes it
// and shows the banner again unless the camera keeps it hidden.
TEST_F(InventoryTest, TheItemListHidesTheBannerWhileOpen) {
    auto banner = std::make_shared<CountingBanner>();
    auto* ads = world.mainCamera()->object().addComponent<adController>();
    // The controller gets a frame before its fields are set, so that its start-up cannot replace
    // the test's values.
    frames(1);
    ads->canContinue = true;
    ads->bannerView = banner;
    d->bannerHiden = false;

    cameraButton& things = button("Things");
    cameraButton& x = button("X");
    things.OnClickThingsButton();
    EXPECT_TRUE(d->invList->activeSelf());
    EXPECT_EQ(banner->hides, 1);
    x.OnClickXButton();
    EXPECT_FALSE(d->invList->activeSelf());
    EXPECT_EQ(banner->shows, 1);

    // The second round closes the list with the hidden flag set. The counts run on from the first
    // round, so a total still at 1 means the banner was not shown again.
    things.OnClickThingsButton();
    d->bannerHiden = true;
    x.OnClickXButton();
    EXPECT_FALSE(d->invList->activeSelf());
    EXPECT_EQ(banner->shows, 1);
}

// callShowInit shows a due interstitial only when it has loaded, and never in the editor.
TEST_F(ToolbarTest, ADueInterstitialShowsOnlyWhenLoaded) {
    display& d = makeSandbox();
    cameraButton& b = button("DeleteAll");
    // With no controller on the camera the call must simply return.
    b.callShowInit();  // no advert controller at all
    auto* ads = world.mainCamera()->object().addComponent<adController>();
    frames(1);
    auto interstitial = std::make_shared<FakeInterstitial>();
    ads->interstitial = interstitial;

    struct Case {
        const char* what;
        PlatformKind platform;
        bool due, loaded;
        bool shown;
    };
    // Each of the first three rows differs from the last in one condition only, so each proves
    // that its condition alone is enough to hold the advert back.
    const Case cases[] = {
        {"not loaded: try again later", PlatformKind::Android, true, false, false},
        {"not due", PlatformKind::Android, false, true, false},
        {"in the editor", PlatformKind::Editor, true, true, false},
        {"due and loaded", PlatformKind::Android, true, true, true},
    };
    for (const Case& c : cases) {
        world.services.platform = c.platform;
        d.adReady = c.due;
        interstitial->isLoaded = c.loaded;
        // Reset for each row, so the counts below belong to a single press.
        interstitial->shows = interstitial->loads = 0;
        b.onDeleteAllClick();
        EXPECT_EQ(interstitial->shows, c.shown ? 1 : 0) << c.what;
        EXPECT_EQ(interstitial->loads, c.shown ? 1 : 0) << c.what << ": the next one is asked for";
        // Only a showing clears the due flag: an advert held back by loading or by the editor
        // stays due.
        EXPECT_EQ(d.adReady, c.due && !c.shown) << c.what;
    }
}

// The advert rule over a whole play: nothing in the first 50 s; a due advert that has not
// loaded waits for the first qualifying press after it loads, and that press still does
// its own work; the buttons outside the rule never show one.
TEST_F(ToolbarTest, ADueAdvertWaitsForTheFirstQualifyingPressAfterItLoads) {
    // Set because the editor never shows an interstitial, which would make every check for zero
    // shows pass for the wrong reason.
    world.services.platform = PlatformKind::Android;
    display& d = makeSandbox();
    auto* ads = world.mainCamera()->object().addComponent<adController>();
    frames(1);
    auto interstitial = std::make_shared<FakeInterstitial>();
    ads->interstitial = interstitial;
    cameraButton& deleteAll = button("DeleteAll");
    cameraButton& zoomIn = button("ZoomIn");
    cameraButton& slow = button("Slow");
    cameraButton& bg = button("Bg");

    // Loaded from the start, so that during the first 49 s only the time can hold the advert back.
    interstitial->isLoaded = true;
    for (int i = 0; i < 49 * 60; ++i) world.frame(1.0f / 60);  // 49 s of game time
    deleteAll.onDeleteAllClick();
    EXPECT_EQ(interstitial->shows, 0) << "not due in the first 50 s";

    interstitial->isLoaded = false;
    // Two more seconds bring the play to about 51 s, just past the 50 s mark.
    for (int i = 0; i < 2 * 60; ++i) world.frame(1.0f / 60);  // now due, not loaded
    ASSERT_TRUE(d.adReady);
    deleteAll.onDeleteAllClick();
    EXPECT_EQ(interstitial->shows, 0);
    EXPECT_TRUE(d.adReady) << "still due: the next qualifying press tries again";

    // From here the advert is both due and loaded, so a press on any button under the rule would
    // show it.
    interstitial->isLoaded = true;
    zoomIn.onZoomInClick();
    slow.OnClickSlowButton();
    bg.OnClickBg();
    EXPECT_EQ(interstitial->shows, 0) << "zoom, slow motion and background never show one";
    // The single slow-motion press took the scale from 1 to 0.75; this puts normal speed back.
    world.time.setTimeScale(1);

    Object* crate = makeBox("crate", {0, 2});
    d.globalList.push_back(crate);
    // Unlike the raw pointer, the reference can still be tested once the object is gone.
    ObjectRef listed(crate);
    deleteAll.onDeleteAllClick();
    EXPECT_EQ(interstitial->shows, 1);
    EXPECT_FALSE(d.adReady);
    frames(1);
    EXPECT_FALSE(listed) << "delete all still deletes after showing the advert";
    // Showing the advert cleared the due flag, so a second press straight after has nothing to
    // show.
    deleteAll.onDeleteAllClick();
    EXPECT_EQ(interstitial->shows, 1) << "shown once";
}

}  // namespace sb::test
