#!/usr/bin/env python3
"""Lays out the sandbox scene's item cells from cells.json.

The bar's pages 2 and 3 and the item list's four category panels are rebuilt from the
table: each entry is [template, picture sprite, label]. Page cells fill an 8 x 4 grid
row by row (free places keep their empty slot); category cells fill a 7 x 3 grid. The
first page of the bar and everything else in the scene are left as they are.

    python3 tools/cells/place.py            # rewrites content/scenes/sample.json
    python3 tools/cells/place.py OUT_DIR    # writes OUT_DIR/scenes/sample.json instead
"""
import copy
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "content/scenes/sample.json"
TABLE = pathlib.Path(__file__).with_name("cells.json")

PAGE_COLUMNS, PAGE_ROWS = 8, 4
PAGE_ORIGIN, PAGE_STEP = (82, -273.5), 112
LIST_COLUMNS, LIST_ROWS = 7, 3
LIST_ORIGIN, LIST_STEP = (48, -180), (164, 180)


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    sys.exit(f"place.py: no child {name!r} under {obj['name']!r}")


def component(obj, kind):
    for c in obj["components"]:
        if c["type"] == kind:
            return c["fields"]
    sys.exit(f"place.py: {obj['name']!r} has no {kind}")


def make_cell(proto, path, name, position, row, column, category, entry):
    template, picture, label = entry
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


def fill_page(page, path, category, title, entries, slot_proto):
    capacity = PAGE_COLUMNS * PAGE_ROWS
    if len(entries) > capacity:
        sys.exit(f"place.py: {path} holds {capacity} cells, the table gives {len(entries)}")
    proto = next(c for c in page["children"] if c["name"].startswith("Cell"))
    keep = [c for c in page["children"] if not c["name"].startswith(("Cell", "Slot"))]
    component(child(page, "Title"), "Text")["text"] = title
    cells = []
    for i in range(capacity):
        row, column = divmod(i, PAGE_COLUMNS)
        position = (PAGE_ORIGIN[0] + PAGE_STEP * column, PAGE_ORIGIN[1] - PAGE_STEP * row)
        if i < len(entries):
            cells.append(make_cell(proto, path, f"Cell{i + 1}", position, row, column, category, entries[i]))
        else:
            slot = copy.deepcopy(slot_proto)
            slot["name"] = f"Slot{i + 1}"
            component(slot, "RectTransform")["anchoredPosition"] = list(position)
            cells.append(slot)
    page["children"] = keep + cells


def fill_category(panel, index, path, tab, entries, proto):
    capacity = LIST_COLUMNS * LIST_ROWS
    if len(entries) > capacity:
        sys.exit(f"place.py: {path} holds {capacity} cells, the table gives {len(entries)}")
    component(child(child(panel, f"Tab{index + 1}"), "Label"), "Text")["text"] = tab
    cells = []
    for i, entry in enumerate(entries):
        row, column = divmod(i, LIST_COLUMNS)
        position = (LIST_ORIGIN[0] + LIST_STEP[0] * column, LIST_ORIGIN[1] - LIST_STEP[1] * row)
        cells.append(make_cell(proto, path, f"Cell{i + 1}", position, row, column, index, entry))
    child(panel, f"Category{index + 1}")["children"] = cells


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


def main():
    # The scene is always read from the repository; an output folder (a content folder's
    # layout) only changes where the result goes.
    out = pathlib.Path(sys.argv[1]) / "scenes/sample.json" if len(sys.argv) > 1 else SCENE
    scene = json.loads(SCENE.read_text())
    table = json.loads(TABLE.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    slot_proto = next(c for c in child(canvas, "invL2")["children"] if c["name"].startswith("Slot"))
    for number, page in enumerate(table["pages"], start=2):
        name = f"invL{number}"
        fill_page(child(canvas, name), f"Canvas/{name}", number, page["title"], page["cells"], slot_proto)
    panel = child(child(canvas, "ItemList"), "Panel")
    proto = child(child(panel, "Category1"), "Cell1")
    if len(table["categories"]) != 4:
        sys.exit("place.py: the item list has four categories")
    for index, category in enumerate(table["categories"]):
        path = f"Canvas/ItemList/Panel/Category{index + 1}"
        fill_category(panel, index, path, category["tab"], category["cells"], proto)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(dumps(scene) + "\n")


if __name__ == "__main__":
    main()
