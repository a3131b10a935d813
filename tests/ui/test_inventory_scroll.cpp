// The shipped sandbox's bar pages and item-list categories scroll as a player uses them:
// through the scene's own buttons, cells and wheel, at 1280x720. The grids are squeezed to
// fewer rows in view than the scene fills, so the shipped cells have somewhere to scroll.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/session.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/scroll_grid.h"
#include "host/camera.h"
#include "scene/display.h"
#include "ui/create_instance.h"

namespace sb::test {
namespace {

class InventoryScroll : public ::testing::Test {
protected:
    InventoryScroll() {
        Options o;
        o.headless = true;
        o.scene = "SampleScene";
        o.dataDir = dataDir();  // per process: other checkouts may run the same test at once
        std::filesystem::create_directories(o.dataDir);
        std::vector<std::string> errors;
        session = Session::open(o, errors);
        if (!session) {
            ADD_FAILURE() << (errors.empty() ? "no session" : errors.front());
            return;
        }
        world().screen = {1280, 720};
        frame();
    }
    ~InventoryScroll() override {
        session.reset();
        std::filesystem::remove_all(dataDir());
    }
    static std::string dataDir() { return ::testing::TempDir() + "stickbox_inventory_scroll_" + std::to_string(::getpid()); }
    World& world() { return session->world; }

    // The scene object at a path of names from the top level.
    Object* find(const std::string& path) {
        Object* o = nullptr;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string step = path.substr(from, to - from);
            Object* next = nullptr;
            if (!o) {
                for (Object* top : world().objects())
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
    ScrollGrid& grid(const std::string& path) {
        Object* o = find(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<ScrollGrid>();
    }

    void frame(Vec2 at = {20, 20}, bool click = false, float wheel = 0) {
        Input& in = world().input;
        in.beginFrame();
        in.movePointer(at);
        if (click) in.pressPointer(at), in.releasePointer(at);
        in.turnWheel(wheel);
        session->frame(1.0f / 60.0f);
    }
    Vec2 centreOf(const std::string& path) {
        ScreenRect r;
        Object* o = find(path);
        EXPECT_TRUE(o && screenRectOf(*o, r)) << path << " is not shown";
        return r.center();
    }
    void click(const std::string& path) { frame(centreOf(path), true); }
    // The template the cell in view at this place of a grid makes.
    std::string itemAt(const std::string& gridPath, Vec2 screen) {
        for (Object* cell : grid(gridPath).content->children()) {
            ScreenRect r;
            if (cell->activeInHierarchy() && screenRectOf(*cell, r) && r.contains(screen))
                if (auto* c = cell->getComponent<createInstance>()) return c->realItem->name();
        }
        return "";
    }
    std::size_t made() { return findDisplay(world()).globalList.size(); }

    std::unique_ptr<Session> session;
};

constexpr const char* kWeapons = "Canvas/ItemList/Panel/Category2/Grid";
constexpr const char* kPage2 = "Canvas/invL2/Panel/Grid";

TEST_F(InventoryScroll, TheItemListScrollsToItsLastRowAndItsCellsMakeTheirItems) {
    ASSERT_TRUE(session);
    ScrollGrid& weapons = grid(kWeapons);
    ASSERT_GE(weapons.rowCount(), 3);  // 7 weapons to a row
    weapons.visibleRows = weapons.rowCount() - 1;  // one step down is the end
    weapons.scrollTo(0);
    click("Canvas/Toolbar/ThingsButton");
    click("Canvas/ItemList/Panel/Tab2");
    const std::string down = std::string(kWeapons) + "/ScrollDown";
    const Vec2 topLeft = centreOf(std::string(kWeapons) + "/Cells/Cell1");
    EXPECT_EQ(itemAt(kWeapons, topLeft), "pistol");

    click(down);
    EXPECT_EQ(weapons.firstRow, 1);
    EXPECT_EQ(itemAt(kWeapons, topLeft), "puska6") << "the second row moved up to the top";
    const std::size_t before = made();
    frame(topLeft, true);
    ASSERT_EQ(made(), before + 1);
    EXPECT_EQ(findDisplay(world()).globalList.back()->name(), "puska6(Clone)");

    click(down);
    EXPECT_EQ(weapons.firstRow, 1) << "all rows but one in view: one step is the end";
    frame(centreOf(std::string(kWeapons) + "/Cells/Cell15"), true);
    EXPECT_EQ(findDisplay(world()).globalList.back()->name(), "suzavac(Clone)");

    // Another tab and back: the weapons stay where the player left them.
    click("Canvas/ItemList/Panel/Tab1");
    click("Canvas/ItemList/Panel/Tab2");
    EXPECT_EQ(weapons.firstRow, 1);
    EXPECT_EQ(itemAt(kWeapons, topLeft), "puska6");
    EXPECT_EQ(world().faults.total(), 0);
}

// On a touch screen the player drags the list: the rows follow the finger up, and the
// cell the finger went down on makes nothing, wherever the finger is let go.
TEST_F(InventoryScroll, DraggingTheItemListScrollsItWithoutMakingAnything) {
    ASSERT_TRUE(session);
    ScrollGrid& weapons = grid(kWeapons);
    weapons.visibleRows = 2;
    click("Canvas/Toolbar/ThingsButton");
    click("Canvas/ItemList/Panel/Tab2");
    const Vec2 from = centreOf(std::string(kWeapons) + "/Cells/Cell2");
    const float row = 180 * 720.0f / 1080;  // a row of the list in pixels at 1280x720
    const std::size_t before = made();
    Input& in = world().input;
    in.beginFrame();
    in.touch(1, from, TouchPhase::Began);
    session->frame(1.0f / 60.0f);
    for (float up : {0.2f, 0.6f, 1.0f}) {
        in.beginFrame();
        in.touch(1, from + Vec2{0, up * row}, TouchPhase::Moved);
        session->frame(1.0f / 60.0f);
    }
    in.beginFrame();
    in.touch(1, from + Vec2{0, row}, TouchPhase::Ended);
    session->frame(1.0f / 60.0f);
    EXPECT_EQ(weapons.firstRow, 1);
    EXPECT_EQ(made(), before) << "a drag made an item";
    // A tap where the drag began now makes the second row's second cell.
    frame(from, true);
    ASSERT_EQ(made(), before + 1);
    EXPECT_EQ(findDisplay(world()).globalList.back()->name(), "puska7(Clone)");
    EXPECT_EQ(world().faults.total(), 0);
}

// The open item list covers the bar: the wheel turns the category under the pointer, never
// the bar's page beneath it, and the page scrolls again once the list is closed.
TEST_F(InventoryScroll, TheWheelTurnsOnlyTheGridInFront) {
    ASSERT_TRUE(session);
    ScrollGrid& page = grid(kPage2);
    ScrollGrid& weapons = grid(kWeapons);
    page.visibleRows = 2;
    weapons.visibleRows = 2;
    click("Canvas/Page2Button");
    const Vec2 overPage = centreOf(std::string(kPage2) + "/Cells/Cell1");
    click("Canvas/Toolbar/ThingsButton");
    click("Canvas/ItemList/Panel/Tab2");
    const Vec2 overList = centreOf(std::string(kWeapons) + "/Cells/Cell3");

    frame(overPage, false, -1);  // the list's dim lies over the page here
    frame(overList, false, -1);
    EXPECT_EQ(page.firstRow, 0);
    EXPECT_EQ(weapons.firstRow, 1);

    click("Canvas/ItemList/Panel/XButton");
    frame(overPage, false, -1);
    EXPECT_EQ(page.firstRow, 1);
    // Closing the bar on the scrolled page and opening it again finds the page as it was.
    click("Canvas/InventoryButton");
    click("Canvas/InventoryButton");
    EXPECT_EQ(page.firstRow, 1);
    EXPECT_EQ(itemAt(kPage2, overPage), "puska7");  // the ninth cell, first of the second row
    EXPECT_EQ(world().faults.total(), 0);
}

}  // namespace
}  // namespace sb::test
