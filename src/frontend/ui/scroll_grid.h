#pragma once
// A grid of buttons that shows a few rows at a time and scrolls by whole rows. The
// children of `content` are the cells, row by row, `columns` to a row, laid out for the
// grid at its top; scrolling to row N lifts `content` by N x `rowHeight` and shows only
// the cells of the `visibleRows` rows in view, so a cell out of view is neither drawn nor
// hit, and no cell is ever cut in half.
//
// The player scrolls with the wheel over the grid's own rectangle or with two buttons
// bound to `scrollUp` / `scrollDown`; a button that can go no further is non-interactable
// and its icons fade. `thumb`, when set, is a rectangle inside its track (its parent) whose
// anchors are set to the part of the rows in view, as a scroll bar's thumb. While every
// row is in view the two buttons and the track are hidden.
//
// A finger (or the mouse) pressed on the cells, or between them, and moved up or down by a third of a row
// drags the rows along, a row at a time; the cell it was pressed on then does not make its
// item when the press ends, so scrolling never spawns by accident.
//
//   "ScrollGrid": { "content": "Canvas/invL2/Panel/Grid/Cells", "columns": 8, "visibleRows": 4,
//                   "rowHeight": 112, "upButton": ".../ScrollUp", "downButton": ".../ScrollDown",
//                   "thumb": ".../Track/Thumb" }
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class RectTransform;

class ScrollGrid final : public Component {
public:
    ObjectRef content;  // the cells' parent; empty: this object
    int columns = 1;
    int visibleRows = 1;
    float rowHeight = 100;  // reference units from one row to the next
    int firstRow = 0;       // the top row in view; kept in range whenever it is applied
    ObjectRef upButton, downButton;
    Ref<RectTransform> thumb;

    void scrollUp() { scrollTo(firstRow - 1); }
    void scrollDown() { scrollTo(firstRow + 1); }
    void scrollTo(int row);

    int rowCount() const;
    int lastFirstRow() const;  // the furthest the grid scrolls down

    void start() override { apply(); }
    void onDisable() override { endDrag(); }  // hidden mid-drag: the pressed cell works again
    void update() override;

private:
    void apply();
    void followDrag();
    void endDrag();
    float pixelsPerUnit() const;

    struct Drag {
        bool on = false, moved = false;
        float fromY = 0;          // screen pixels where the press began
        int fromRow = 0;          // firstRow then
        ObjectRef button;         // the cell the press began on, if any
        bool wasInteractable = true;
    };
    Drag drag_;

    int shownFirstRow_ = -1;  // what apply() last laid out; a field written from outside differs
    float wheelLeft_ = 0;     // part notches of a smooth wheel, kept until they make a row
};

}  // namespace sb
