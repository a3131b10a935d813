// A scrolling grid shows whole rows of its cells, moves them up as it scrolls, and takes
// the wheel only where the pointer is over it and nothing covers it.
#include "frontend/ui/scroll_grid.h"
#include "ui_fixture.h"

namespace sb::test {
namespace {

// 3 columns, 2 rows in view, 8 cells (the third row has two), 100-unit cells 120 apart,
// the grid's top-left corner at (200, -100) from the screen's top-left, at 1920x1080
// (one pixel per unit).
class ScrollGridTest : public UiTest {
protected:
    ScrollGridTest() {
        Object* g = rect("Grid", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {200, -100},
                                  .size = {460, 220}});
        g->addComponent<UiImage>()->color = {0, 0, 0, 0};  // takes the pointer between the cells
        Object* content = rect("Cells", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 1}, .size = {0, 0}}, g);
        for (int i = 0; i < 8; ++i) {
            const Vec2 at{120.0f * static_cast<float>(i % 3), -120.0f * static_cast<float>(i / 3)};
            Counter* counter = nullptr;
            button("Cell" + std::to_string(i), {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = at},
                   counter, content);
            cells.push_back(counter);
        }
        Counter* unused = nullptr;
        up = button("Up", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {360, 0}}, unused, g);
        down = button("Down", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {360, -120}},
                      unused, g);
        Object* track = rect("Track", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {440, 0},
                                       .size = {20, 220}}, g);
        Object* thumbObject = rect("Thumb", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, track);
        grid = g->addComponent<ScrollGrid>();
        for (auto [b, operation] : {std::pair{up, "scrollUp"}, {down, "scrollDown"}}) {
            b->target = g;
            b->component = "ScrollGrid";
            b->operation = operation;
        }
        grid->content = content;
        grid->columns = 3;
        grid->visibleRows = 2;
        grid->rowHeight = 120;
        grid->upButton = &up->object();
        grid->downButton = &down->object();
        grid->thumb = thumbObject->getComponent<RectTransform>();
        frameAt(kAway);
    }
    // Where a cell in view at (row, column) of the grid sits on the screen.
    static Vec2 slot(int row, int column) {
        return {200 + 120.0f * static_cast<float>(column) + 50, 1080 - 100 - 120.0f * static_cast<float>(row) - 50};
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (Counter* c : cells) out.push_back(buttonOf(c)->activeInHierarchy());
        return out;
    }
    Object* buttonOf(Counter* c) const {
        for (Object* o : world.objects())
            if (auto* b = o->getComponent<Button>(); b && b->target == &c->object()) return o;
        return nullptr;
    }
    static Vec2 centreOf(const Object& o) {
        ScreenRect r;
        EXPECT_TRUE(screenRectOf(o, r)) << o.name();
        return r.center();
    }
    void wheelAt(Vec2 p, float notches) {
        world.input.beginFrame();
        world.input.movePointer(p);
        world.input.turnWheel(notches);
        world.frame(kFrame);
    }

    static constexpr Vec2 kAway{1700, 900};
    ScrollGrid* grid = nullptr;
    Button *up = nullptr, *down = nullptr;
    std::vector<Counter*> cells;
};

TEST_F(ScrollGridTest, ShowsWholeRowsAndScrollsToTheEndOfTheCellsAndNoFurther) {
    const RectTransform& thumb = *grid->thumb;
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, true, false, false}));
    EXPECT_FALSE(up->interactable);
    EXPECT_TRUE(down->interactable);
    EXPECT_FLOAT_EQ(thumb.anchorMax().y, 1);
    EXPECT_FLOAT_EQ(thumb.anchorMin().y, 1.0f / 3);

    // Through the grid's own buttons: one row down shows the last row where the second was.
    frameAt(centreOf(down->object()), Press::Click);
    EXPECT_EQ(grid->firstRow, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true, true, true, true}));
    EXPECT_TRUE(up->interactable);
    EXPECT_FALSE(down->interactable);
    EXPECT_FLOAT_EQ(thumb.anchorMax().y, 2.0f / 3);
    EXPECT_FLOAT_EQ(thumb.anchorMin().y, 0);
    frameAt(slot(1, 1), Press::Click);
    EXPECT_EQ(cells[7]->bumps, 1) << "the last cell sits in the second row in view";
    frameAt(slot(0, 0), Press::Click);
    EXPECT_EQ(cells[3]->bumps, 1);

    // At the end the down button is inert; called anyway, the grid stays.
    frameAt(centreOf(down->object()), Press::Click);
    grid->scrollDown();
    EXPECT_EQ(grid->firstRow, 1);
    frameAt(centreOf(up->object()), Press::Click);
    EXPECT_EQ(grid->firstRow, 0);
    grid->scrollUp();
    EXPECT_EQ(grid->firstRow, 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true, true, false, false}));
}

TEST_F(ScrollGridTest, TheWheelScrollsTheGridUnderThePointerOnly) {
    wheelAt(slot(0, 1), -1);  // towards the player: down the list
    EXPECT_EQ(grid->firstRow, 1);
    wheelAt(slot(0, 1), 3);  // far up: stops at the top
    EXPECT_EQ(grid->firstRow, 0);
    wheelAt({550, 1080 - 170}, -1);  // between the cells and the buttons, still the grid
    EXPECT_EQ(grid->firstRow, 1);
    wheelAt({550, 1080 - 170}, 0.5f);  // half a notch of a smooth wheel is not a row yet
    EXPECT_EQ(grid->firstRow, 1);
    wheelAt({550, 1080 - 170}, 0.5f);
    EXPECT_EQ(grid->firstRow, 0);

    wheelAt(kAway, -1);  // elsewhere on the screen
    EXPECT_EQ(grid->firstRow, 0);
    // A panel drawn over the grid takes the wheel from it.
    Object* cover = rect("Cover", {.size = {1920, 1080}});
    cover->addComponent<UiImage>()->color = {0, 0, 0, 0.5f};
    wheelAt(slot(0, 1), -1);
    EXPECT_EQ(grid->firstRow, 0);
    cover->setActive(false);
    wheelAt(slot(0, 1), -1);
    EXPECT_EQ(grid->firstRow, 1);
}

// A press on the cells that moves up by a row drags the rows with it and makes nothing;
// a tap that wobbles a little is still a tap.
TEST_F(ScrollGridTest, DraggingTheCellsScrollsThemAndTheDraggedCellMakesNothing) {
    struct Case {
        const char* what;
        Vec2 from;
        std::initializer_list<Vec2> path;
        int firstRow;
        int pressedBumps;  // the cell the press began on
    };
    const Vec2 cell1 = slot(0, 1);
    for (const Case& c : {
             Case{"a tap that wobbles", cell1, {cell1 + Vec2{4, 20}}, 0, 1},
             Case{"up a row", cell1, {cell1 + Vec2{0, 60}, cell1 + Vec2{0, 125}}, 1, 0},
             Case{"up and back", cell1, {cell1 + Vec2{0, 125}, cell1}, 0, 0},
             Case{"far up: stops at the end", cell1, {cell1 + Vec2{0, 700}}, 1, 0},
             Case{"from between the cells", {550, 1080 - 170}, {Vec2{550, 1080 - 170 + 125}}, 1, 0},
             Case{"down from the top: nowhere to go", cell1, {cell1 + Vec2{0, -300}}, 0, 0},
         }) {
        grid->scrollTo(0);
        cells[1]->bumps = 0;
        drag(c.from, c.path);
        EXPECT_EQ(grid->firstRow, c.firstRow) << c.what;
        EXPECT_EQ(cells[1]->bumps, c.pressedBumps) << c.what;
        EXPECT_TRUE(buttonOf(cells[1])->getComponent<Button>()->interactable) << c.what << ": inert after the drag";
        int others = 0;
        for (Counter* other : cells) others += other == cells[1] ? 0 : other->bumps;
        EXPECT_EQ(others, 0) << c.what;
    }
    // The cell that was dragged is tapped as usual afterwards.
    grid->scrollTo(0);
    frameAt(cell1, Press::Click);
    EXPECT_EQ(cells[1]->bumps, 1);
}

// What a script or a copy writes into firstRow is shown on the next frame, kept in range.
TEST_F(ScrollGridTest, AFirstRowWrittenFromOutsideIsAppliedInRange) {
    struct Case {
        int written, applied;
    };
    for (Case c : {Case{1, 1}, Case{99, 1}, Case{-4, 0}}) {
        grid->firstRow = c.written;
        frameAt(kAway);
        EXPECT_EQ(grid->firstRow, c.applied) << c.written;
        EXPECT_EQ(shown()[0], c.applied == 0) << c.written;
        EXPECT_EQ(shown()[7], c.applied == 1) << c.written;
    }
}

TEST_F(ScrollGridTest, AGridThatFitsItsRowsNeitherScrollsNorOffersTo) {
    grid->visibleRows = 3;
    grid->scrollTo(0);
    EXPECT_EQ(shown(), std::vector<bool>(8, true));
    EXPECT_FALSE(up->object().activeSelf());
    EXPECT_FALSE(down->object().activeSelf());
    EXPECT_FALSE(grid->thumb->object().activeInHierarchy());
    wheelAt(slot(0, 1), -1);
    EXPECT_EQ(grid->firstRow, 0);
    // One more row than fits brings them back.
    grid->visibleRows = 2;
    grid->scrollTo(0);
    EXPECT_TRUE(up->object().activeSelf() && down->object().activeSelf());
    EXPECT_TRUE(grid->thumb->object().activeInHierarchy());
}

}  // namespace
}  // namespace sb::test
