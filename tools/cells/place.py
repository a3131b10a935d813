#!/usr/bin/env python3
"""Lays out the sandbox scene's item cells from cells.json.

The bar's pages 2 and 3 and the item list's four category panels are rebuilt from the
table: each entry is [template, picture sprite, label]. Each page and each category is a
scrolling grid (the ScrollGrid component): its cells fill the rows in order, and the grid
shows a few rows at a time, with an up and a down button and a scroll bar beside them.

    page of the bar     8 columns, 4 rows in view, at most 12 rows (96 cells)
    item-list category  7 columns, 3 rows in view, at most 12 rows (84 cells)

A page's free places up to its last row, and up to its fourth row at least, keep an empty
slot. A table that gives a page or a category more cells than it can hold is refused, and
the scene is left as it was. The first page of the bar and everything else in the scene
are left as they are.

    python3 tools/cells/place.py            # rewrites content/scenes/sample.json
    python3 tools/cells/place.py OUT_DIR    # writes OUT_DIR/scenes/sample.json instead
    python3 tools/cells/place.py OUT_DIR --table FILE [--scene FILE]
                                            # lays out another table (or scene) there
"""
import argparse
import copy
import json
import pathlib
import sys
from dataclasses import dataclass

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "content/scenes/sample.json"
TABLE = pathlib.Path(__file__).with_name("cells.json")

# The scroll buttons are the toolbar's plates; the bar runs down the grid's right side.
ARROW, GAP, TRACK_WIDTH, TRACK_MARGIN = 100, 24, 20, 12


@dataclass(frozen=True)
class Grid:
    columns: int
    visible_rows: int
    max_rows: int
    origin: tuple  # the first cell's top-left corner in the grid's holder
    step: tuple  # from one cell to the next, across and down
    cell: tuple  # a cell's size

    @property
    def capacity(self):
        return self.columns * self.max_rows

    @property
    def size(self):
        """The grid's rectangle: the rows in view and the scroll column."""
        cells_w = (self.columns - 1) * self.step[0] + self.cell[0]
        cells_h = (self.visible_rows - 1) * self.step[1] + self.cell[1]
        return cells_w + GAP + ARROW, cells_h

    def place(self, index):
        row, column = divmod(index, self.columns)
        return row, column, (self.step[0] * column, -self.step[1] * row)


PAGE = Grid(columns=8, visible_rows=4, max_rows=12, origin=(58, -18.5), step=(112, 112), cell=(100, 100))
LIST = Grid(columns=7, visible_rows=3, max_rows=12, origin=(48, -180), step=(164, 180), cell=(150, 164))


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    sys.exit(f"place.py: no child {name!r} under {obj['name']!r}")


def first(obj, test):
    """The first object at or below obj, depth first, that passes test."""
    if test(obj):
        return obj
    for c in obj.get("children", []):
        found = first(c, test)
        if found:
            return found
    return None


def component(obj, kind):
    for c in obj["components"]:
        if c["type"] == kind:
            return c["fields"]
    sys.exit(f"place.py: {obj['name']!r} has no {kind}")


def rect(position, size, anchor=(0, 1), pivot=(0, 1)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def fill(sprite=None, color=None, raycast=False):
    fields = {"sprite": sprite} if sprite else {"color": color}
    fields["raycastTarget"] = raycast
    return {"type": "Image", "fields": fields}


def arrow_button(grid_path, name, position, operation, interactable, down):
    icon = {"name": "Icon", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.2, 0.23], "anchorMax": [0.8, 0.83], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"sprite": "icon_chevron", "preserveAspect": True, "raycastTarget": False}}]}
    if down:
        icon["transform"] = {"scale": [1, -1]}  # the same chevron, upside down
    return {"name": name, "components": [
        rect(position, (ARROW, ARROW)),
        {"type": "Image", "fields": {"sprite": "ui_plate"}},
        {"type": "Button", "fields": {"clickSound": "ui_click", "target": grid_path, "component": "ScrollGrid",
                                      "operation": operation, "interactable": interactable,
                                      "highlightedSprite": "ui_plate_hover", "pressedSprite": "ui_plate_pressed",
                                      "pressedColor": [0.9, 0.9, 0.9, 1]}}],
            "children": [icon]}


def make_cell(proto, path, name, grid, index, category, entry):
    template, picture, label = entry
    row, column, position = grid.place(index)
    cell = copy.deepcopy(proto)
    cell["name"] = name
    component(cell, "RectTransform")["anchoredPosition"] = list(position)
    component(cell, "Button")["target"] = f"{path}/{name}"
    fields = component(cell, "createInstance")
    fields.update(rec=f"{path}/{name}", row=row, column=column, category=category, realItem=template)
    component(child(cell, "Picture"), "Image")["sprite"] = picture
    if label is not None:
        component(child(cell, "Label"), "Text")["text"] = label
    return cell


def make_slot(proto, index, grid):
    _, _, position = grid.place(index)
    slot = copy.deepcopy(proto)
    slot["name"] = f"Slot{index + 1}"
    component(slot, "RectTransform")["anchoredPosition"] = list(position)
    return slot


def build_grid(holder, holder_path, grid, cells):
    """Replaces holder's "Grid" child with a scrolling grid of the given cell objects."""
    path = f"{holder_path}/Grid"
    rows = -(-len(cells) // grid.columns)
    width, height = grid.size
    for index, cell in enumerate(cells):
        cell.pop("active", None)
        if grid.place(index)[0] >= grid.visible_rows:
            cell["active"] = False  # below the rows in view until the grid scrolls there
    track_x = width - ARROW / 2 - TRACK_WIDTH / 2
    track_h = height - 2 * (ARROW + TRACK_MARGIN)
    thumb_part = min(grid.visible_rows / max(rows, 1), 1)
    track = {"name": "Track", "components": [rect((track_x, -(ARROW + TRACK_MARGIN)), (TRACK_WIDTH, track_h)),
                                             fill(sprite="ui_scroll_track")],
             "children": [{"name": "Thumb", "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": [0, 1 - thumb_part], "anchorMax": [1, 1],
                                                      "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                      "sizeDelta": [0, 0]}},
                 fill(sprite="ui_scroll_thumb")]}]}
    node = {"name": "Grid", "components": [
        rect(grid.origin, (width, height)),
        fill(color="#00000000", raycast=True),  # the wheel scrolls the grid wherever the pointer is over it
        {"type": "ScrollGrid", "fields": {"content": f"{path}/Cells", "columns": grid.columns,
                                          "visibleRows": grid.visible_rows, "rowHeight": grid.step[1],
                                          "upButton": f"{path}/ScrollUp", "downButton": f"{path}/ScrollDown",
                                          "thumb": f"{path}/Track/Thumb"}}],
            "children": [
                {"name": "Cells", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
                                                         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}],
                 "children": cells},
                arrow_button(path, "ScrollUp", (width - ARROW, 0), "scrollUp", False, down=False),
                arrow_button(path, "ScrollDown", (width - ARROW, -(height - ARROW)), "scrollDown",
                             rows > grid.visible_rows, down=True),
                track]}
    if rows <= grid.visible_rows:
        for control in node["children"][1:]:
            control["active"] = False  # nowhere to scroll: no buttons, no bar
    holder["children"] = [c for c in holder.get("children", []) if not is_placed(c)] + [node]


def is_placed(o):
    """What this tool lays out: the grid, and the loose cells and slots of older scenes."""
    return o["name"] == "Grid" or o["name"].startswith(("Cell", "Slot"))


def refuse_overflow(where, grid, entries, frame):
    """Stops before anything is written when the cells or the grid do not fit."""
    if len(entries) > grid.capacity:
        sys.exit(f"place.py: {where} holds {grid.capacity} cells ({grid.columns} x {grid.max_rows}), "
                 f"the table gives {len(entries)}; the scene is left as it was")
    width, height = grid.size
    frame_w, frame_h = component(frame, "RectTransform")["sizeDelta"]
    if grid.origin[0] + width > frame_w - grid.origin[0] or -grid.origin[1] + height > frame_h:
        sys.exit(f"place.py: the grid of {where} ({width} x {height} at {list(grid.origin)}) runs out of "
                 f"its panel ({frame_w} x {frame_h}); the scene is left as it was")


def fill_page(row_object, path, category, title, entries, cell_proto, slot_proto):
    panel = child(row_object, "Panel")
    refuse_overflow(path, PAGE, entries, panel)
    component(child(row_object, "Title"), "Text")["text"] = title
    row_object["children"] = [c for c in row_object["children"] if not is_placed(c)]
    cells_path = f"{path}/Panel/Grid/Cells"
    places = max(-(-len(entries) // PAGE.columns), PAGE.visible_rows) * PAGE.columns
    cells = [make_cell(cell_proto, cells_path, f"Cell{i + 1}", PAGE, i, category, entries[i]) if i < len(entries)
             else make_slot(slot_proto, i, PAGE) for i in range(places)]
    build_grid(panel, f"{path}/Panel", PAGE, cells)


def fill_category(panel, index, path, tab, entries, cell_proto):
    refuse_overflow(path, LIST, entries, panel)
    component(child(child(panel, f"Tab{index + 1}"), "Label"), "Text")["text"] = tab
    cells_path = f"{path}/Grid/Cells"
    cells = [make_cell(cell_proto, cells_path, f"Cell{i + 1}", LIST, i, index, e) for i, e in enumerate(entries)]
    build_grid(child(panel, f"Category{index + 1}"), path, LIST, cells)


def dumps(value, indent=0):
    """JSON as the content files write it: short lists and objects on one line."""
    flat = json.dumps(value)
    if not isinstance(value, (list, dict)) or len(flat) + indent <= 100:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [f"{inner}{json.dumps(k)}: {dumps(v, indent + 2)}" for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def is_cell(o):
    return o["name"].startswith("Cell") and any(c["type"] == "createInstance" for c in o.get("components", []))


def main():
    args = argparse.ArgumentParser(description="Lays out the sandbox scene's item cells.")
    args.add_argument("out", nargs="?", type=pathlib.Path,
                      help="a content folder to write scenes/sample.json to (default: the repository's, in place)")
    args.add_argument("--table", type=pathlib.Path, default=TABLE, help="the cell table (default: cells.json)")
    args.add_argument("--scene", type=pathlib.Path, default=SCENE, help="the scene to lay out (default: sample.json)")
    options = args.parse_args()
    scene = json.loads(options.scene.read_text())
    table = json.loads(options.table.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    if len(table["pages"]) != 2:
        sys.exit("place.py: the table fills the bar's pages 2 and 3")
    if len(table["categories"]) != 4:
        sys.exit("place.py: the item list has four categories")
    page_cell = copy.deepcopy(first(child(canvas, "invL2"), is_cell))
    slot = copy.deepcopy(first(child(canvas, "invL2"), lambda o: o["name"].startswith("Slot")))
    panel = child(child(canvas, "ItemList"), "Panel")
    list_cell = copy.deepcopy(first(child(panel, "Category1"), is_cell))
    if not (page_cell and slot and list_cell):
        sys.exit("place.py: the scene has lost the cells it copies (a page cell, a slot, a list cell)")
    for number, page in enumerate(table["pages"], start=2):
        name = f"invL{number}"
        fill_page(child(canvas, name), f"Canvas/{name}", number, page["title"], page["cells"], page_cell, slot)
    for index, category in enumerate(table["categories"]):
        path = f"Canvas/ItemList/Panel/Category{index + 1}"
        fill_category(panel, index, path, category["tab"], category["cells"], list_cell)
    out = options.out / "scenes" / SCENE.name if options.out else options.scene
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(dumps(scene) + "\n")


if __name__ == "__main__":
    main()
