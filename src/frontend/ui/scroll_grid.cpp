#include "frontend/ui/scroll_grid.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/graphics.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/ui_pointer.h"
#include "host/world.h"

namespace sb {

namespace {

constexpr float kFadedIcon = 0.35f;
constexpr float kDragStart = 0.3f;  // of a row: less is a tap that wobbled

Object& contentOf(const ScrollGrid& g) { return g.content ? *g.content : g.object(); }

bool isWithin(const Object* o, const Object& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A button that can go no further is inert, and its icon fades with its plate.
void setInteractable(const ObjectRef& o, bool on) {
    Object* button = o.get();
    if (!button) return;
    if (Button* b = button->getComponent<Button>()) b->interactable = on;
    for (Object* icon : button->children())
        if (auto* image = icon->getComponent<UiImage>()) image->color.a = on ? 1.0f : kFadedIcon;
}

// The button a press at this object went to: the nearest one up from it, inside the grid.
Object* pressedButton(Object* hit, const Object& grid) {
    for (Object* o = hit; o && o != &grid; o = o->parent())
        if (o->getComponent<Button>()) return o;
    return nullptr;
}

void setShown(Object* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

int ScrollGrid::rowCount() const {
    const int cells = static_cast<int>(contentOf(*this).children().size());
    const int perRow = std::max(columns, 1);
    return (cells + perRow - 1) / perRow;
}

int ScrollGrid::lastFirstRow() const { return std::max(rowCount() - std::max(visibleRows, 1), 0); }

void ScrollGrid::scrollTo(int row) {
    firstRow = row;
    apply();
}

void ScrollGrid::apply() {
    firstRow = std::clamp(firstRow, 0, lastFirstRow());
    shownFirstRow_ = firstRow;
    Object& cells = contentOf(*this);
    if (auto* r = cells.getComponent<RectTransform>(); r && &cells != &object())
        r->setAnchoredPosition({r->anchoredPosition().x, static_cast<float>(firstRow) * rowHeight});
    const int perRow = std::max(columns, 1);
    const int endRow = firstRow + std::max(visibleRows, 1);
    int index = 0;
    for (Object* cell : cells.children()) {
        const int row = index++ / perRow;
        cell->setActive(row >= firstRow && row < endRow);
    }
    // The buttons and the bar are there only while there is somewhere to scroll.
    const bool scrolls = lastFirstRow() > 0;
    setShown(upButton.get(), scrolls);
    setShown(downButton.get(), scrolls);
    if (RectTransform* t = thumb.get()) setShown(t->object().parent(), scrolls);
    setInteractable(upButton, firstRow > 0);
    setInteractable(downButton, firstRow < lastFirstRow());
    if (RectTransform* t = thumb.get()) {
        // The thumb covers the rows in view, measured down from the track's top.
        const float rows = static_cast<float>(std::max(rowCount(), 1));
        const float shown = static_cast<float>(std::min(std::max(visibleRows, 1), std::max(rowCount(), 1)));
        t->setAnchorMax({t->anchorMax().x, 1 - static_cast<float>(firstRow) / rows});
        t->setAnchorMin({t->anchorMin().x, 1 - (static_cast<float>(firstRow) + shown) / rows});
    }
}

float ScrollGrid::pixelsPerUnit() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) return c->scaleFactor(world().screen);
    return 0;
}

void ScrollGrid::followDrag() {
    const Input& in = input();
    if (in.pointerDown()) {
        endDrag();
        // On the cells or between them; the scroll buttons and the bar keep their presses.
        Object* hit = uiObjectAt(world(), in.pointerPosition());
        if (hit == &object() || isWithin(hit, contentOf(*this)))
            drag_ = {.on = true, .fromY = in.pointerPosition().y, .fromRow = firstRow,
                     .button = pressedButton(hit, object())};
    }
    if (!drag_.on) return;
    if (!in.pointerHeld()) {
        const bool moved = drag_.moved;
        endDrag();
        if (moved) apply();  // the scroll buttons' own state, if the drag began on one
        return;
    }
    const float rowPixels = rowHeight * pixelsPerUnit();
    const float moved = in.pointerPosition().y - drag_.fromY;  // up the screen: the rows go up with it
    if (rowPixels <= 0 || (!drag_.moved && std::fabs(moved) < rowPixels * kDragStart)) return;
    if (!drag_.moved) {
        // A drag, not a tap: the press must not click where it ends (the click comes from
        // the UI pointer before this runs, so the button is made inert until the release).
        drag_.moved = true;
        if (Object* o = drag_.button.get())
            if (Button* b = o->getComponent<Button>()) drag_.wasInteractable = b->interactable, b->interactable = false;
    }
    scrollTo(drag_.fromRow + static_cast<int>(std::lround(moved / rowPixels)));
}

void ScrollGrid::endDrag() {
    if (drag_.moved)
        if (Object* o = drag_.button.get())
            if (Button* b = o->getComponent<Button>()) b->interactable = drag_.wasInteractable;
    drag_ = {};
}

void ScrollGrid::update() {
    if (firstRow != shownFirstRow_) apply();  // written from outside (a script, a test)
    followDrag();
    const float notches = input().wheel();
    if (notches == 0) return;
    // Only the grid the pointer is over, and only when nothing covers it there.
    if (!isWithin(uiObjectAt(world(), input().pointerPosition()), object())) return;
    wheelLeft_ += notches;
    const float rows = std::trunc(wheelLeft_);
    if (rows == 0) return;
    wheelLeft_ -= rows;
    scrollTo(firstRow - static_cast<int>(rows));  // turning the wheel away moves up the list
}

}  // namespace sb
