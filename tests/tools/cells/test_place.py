#!/usr/bin/env python3
"""tools/cells/place.py lays a full catalogue out in scrolling grids, and refuses a table or
a grid that does not fit without writing anything.

    python3 tests/tools/cells/test_place.py     # run by ctest as CellLayout.*
"""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
PLACE = ROOT / "tools/cells/place.py"
TABLE = ROOT / "tools/cells/cells.json"
SCENE = ROOT / "content/scenes/sample.json"


def child(obj, name):
    return next(c for c in obj.get("children", []) if c["name"] == name)


def at(scene, path):
    names = path.split("/")
    obj = next(o for o in scene["objects"] if o.get("name") == names[0])
    for name in names[1:]:
        obj = child(obj, name)
    return obj


def fields(obj, kind):
    return next(c["fields"] for c in obj["components"] if c["type"] == kind)


def grown(table, pages, categories):
    """The shipped table with its entries repeated to the given counts."""
    out = json.loads(json.dumps(table))
    for page, n in zip(out["pages"], pages):
        page["cells"] = [page["cells"][i % len(page["cells"])] for i in range(n)]
    for category, n in zip(out["categories"], categories):
        category["cells"] = [category["cells"][i % len(category["cells"])] for i in range(n)]
    return out


class Place(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="stickbox_place_"))
        self.table = json.loads(TABLE.read_text())
        self.shipped = SCENE.read_bytes()

    def tearDown(self):
        self.assertEqual(SCENE.read_bytes(), self.shipped, "the shipped scene was touched")
        for f in sorted(self.dir.rglob("*"), reverse=True):
            f.unlink() if f.is_file() else f.rmdir()
        self.dir.rmdir()

    def run_place(self, table, scene=None):
        table_file = self.dir / "cells.json"
        table_file.write_text(json.dumps(table))
        out = self.dir / "out"
        out.mkdir(exist_ok=True)
        command = [sys.executable, str(PLACE), str(out), "--table", str(table_file)]
        if scene is not None:
            scene_file = self.dir / "scene.json"
            scene_file.write_text(json.dumps(scene))
            command += ["--scene", str(scene_file)]
        done = subprocess.run(command, capture_output=True, text=True)
        written = out / "scenes" / "sample.json"
        return done, json.loads(written.read_text()) if written.exists() else None

    def test_a_full_catalogue_scrolls_in_every_grid(self):
        # Twelve rows on each page of the bar, the last one short; twelve full rows in the
        # weapons, fewer in the others.
        done, scene = self.run_place(grown(self.table, [95, 96], [6, 84, 30, 21]))
        self.assertEqual(done.returncode, 0, done.stderr)
        for page, cells in (("invL2", 95), ("invL3", 96)):
            grid = at(scene, f"Canvas/{page}/Panel/Grid")
            placed = child(grid, "Cells")["children"]
            self.assertEqual(len(placed), 96)  # the short row ends in an empty slot
            self.assertEqual(placed[-1]["name"], "Slot96" if cells == 95 else "Cell96")
            self.assertEqual(fields(grid, "ScrollGrid")["columns"], 8)
            self.assertEqual(fields(grid, "ScrollGrid")["visibleRows"], 4)
            # Only the rows in view start shown, and the way down is open.
            self.assertEqual([c.get("active", True) for c in placed], [True] * 32 + [False] * 64)
            self.assertTrue(fields(child(grid, "ScrollDown"), "Button")["interactable"])
            self.assertFalse(fields(child(grid, "ScrollUp"), "Button")["interactable"])
            # Cell 33 opens the fifth row, one row height below cell 25.
            c25 = fields(placed[24], "RectTransform")["anchoredPosition"]
            c33 = fields(placed[32], "RectTransform")["anchoredPosition"]
            self.assertEqual(c25[0], c33[0])
            self.assertEqual(c25[1] - c33[1], fields(grid, "ScrollGrid")["rowHeight"])
        weapons = at(scene, "Canvas/ItemList/Panel/Category2/Grid")
        self.assertEqual(len(child(weapons, "Cells")["children"]), 84)
        figures = at(scene, "Canvas/ItemList/Panel/Category1/Grid")
        self.assertFalse(fields(child(figures, "ScrollDown"), "Button")["interactable"])  # one row: nowhere to go

    def test_a_table_that_overflows_is_refused_and_nothing_is_written(self):
        for what, pages, categories, message in (
            ("a page", [22, 97], [6, 15, 11, 12], "Canvas/invL3 holds 96 cells"),
            ("a category", [22, 22], [6, 15, 11, 85], "Category4 holds 84 cells"),
        ):
            with self.subTest(what):
                done, scene = self.run_place(grown(self.table, pages, categories))
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertIsNone(scene)

    def test_a_grid_wider_than_its_panel_is_refused(self):
        scene = json.loads(SCENE.read_text())
        fields(at(scene, "Canvas/ItemList/Panel"), "RectTransform")["sizeDelta"][0] = 1240
        done, written = self.run_place(self.table, scene)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("runs out of its panel", done.stderr)
        self.assertIsNone(written)


if __name__ == "__main__":
    unittest.main()
