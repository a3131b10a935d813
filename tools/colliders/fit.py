#!/usr/bin/env python3
"""Gives every grabbable template colliders that cover what it draws.

A press grabs the body whose own collider lies under the pointer, so art that no collider
of its body covers (a rifle's barrel, a bomb's fuse, a hat) cannot be grabbed. For each
body of each template with a stickPress, this samples points inside the filled shapes its
sprites draw on the items and figures layers (as tests/content/test_grab_what_you_see.cpp
does), and for the shapes with points no collider of that body covers it adds one convex
pointer-only PolygonCollider round them (their hull, widened to at most 8 corners): the
pointer finds it, the physics does not, so the thing moves, rests and collides as before.
Run from the repository root:

    python3 tools/colliders/fit.py          # report and rewrite the templates
    python3 tools/colliders/fit.py --check  # report only; exit 1 if a template would change
"""
import glob
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAX_CORNERS = 8
GROUP_GAP = 0.04
SKIPPED_LAYERS = ("effects", "ui", 4, 5)  # shapes closer than this share one added collider


def load_sprites(content=os.path.join(ROOT, "content")):
    sprites = {}
    for path in glob.glob(os.path.join(content, "sprites/**/*.json"), recursive=True):
        with open(path) as f:
            doc = json.load(f)
        sprites[doc.get("name", os.path.splitext(os.path.basename(path))[0])] = doc
    return sprites


def transform_of(obj):
    t = obj.get("transform", {})
    px, py = (t.get("position") or [0, 0])[:2]
    rot = math.radians(t.get("rotation", 0) or 0)
    sx, sy = (t.get("scale") or [1, 1])[:2]
    c, s = math.cos(rot), math.sin(rot)
    # x' = R * diag(sx, sy) * x + p, as a 2x3 matrix
    return (c * sx, -s * sy, px, s * sx, c * sy, py)


def compose(a, b):  # a after b
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def apply(m, p):
    return (m[0] * p[0] + m[1] * p[1] + m[2], m[3] * p[0] + m[4] * p[1] + m[5])


IDENTITY = (1, 0, 0, 0, 1, 0)


def components(obj, kind):
    return [c for c in obj.get("components", []) if c["type"] == kind]


def triangulate(points):
    """Ear clipping, as the sprite loader does, for the sample points."""
    idx = list(range(len(points)))
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    if area < 0:
        idx.reverse()
    tris = []
    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        n = len(idx)
        for k in range(n):
            a, b, c = points[idx[k - 1]], points[idx[k]], points[idx[(k + 1) % n]]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 0:
                continue
            if any(inside_triangle(points[j], a, b, c) for j in idx if j not in (idx[k - 1], idx[k], idx[(k + 1) % n])):
                continue
            tris.append((a, b, c))
            del idx[k]
            break
        else:
            break
    if len(idx) == 3:
        tris.append(tuple(points[i] for i in idx))
    return tris


def inside_triangle(p, a, b, c):
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
    return side(a, b, p) > 0 and side(b, c, p) > 0 and side(c, a, p) > 0


def samples_and_outline(shape):
    """Points well inside a filled shape, and points whose hull contains the shape."""
    kind = shape.get("kind")
    if kind == "polygon":
        pts = [tuple(p) for p in shape["points"]]
        samples = []
        for a, b, c in triangulate(pts):
            centre = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3)
            samples.append(centre)
            for q in (a, b, c):
                samples.append((centre[0] + (q[0] - centre[0]) * 2 / 3, centre[1] + (q[1] - centre[1]) * 2 / 3))
        return samples, pts
    if kind == "circle":
        cx, cy = shape["center"]
        r = shape["radius"]
        samples = [(cx, cy)] + [(cx + dx * r * 2 / 3, cy + dy * r * 2 / 3) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        return samples, circle_points(cx, cy, r)
    if kind == "capsule":
        (ax, ay), (bx, by) = shape["points"]
        r = shape["radius"]
        return [(ax, ay), (bx, by), ((ax + bx) / 2, (ay + by) / 2)], circle_points(ax, ay, r) + circle_points(bx, by, r)
    return [], []


def circle_points(cx, cy, r, n=16):
    rr = r / math.cos(math.pi / n)  # the polygon round the circle, not inside it
    return [(cx + rr * math.cos(2 * math.pi * i / n), cy + rr * math.sin(2 * math.pi * i / n)) for i in range(n)]


def collider_contains(col, p):
    f = col.get("fields", {})
    ox, oy = f.get("offset", [0, 0])
    x, y = p[0] - ox, p[1] - oy
    if col["type"] == "BoxCollider":
        w, h = f.get("size", [1, 1])
        return abs(x) <= w / 2 and abs(y) <= h / 2
    if col["type"] == "CircleCollider":
        return math.hypot(x, y) <= f.get("radius", 0.5)
    if col["type"] == "PolygonCollider":
        pts = f.get("points", [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]])
        sign = 0
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            c = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])
            if c != 0:
                if sign == 0:
                    sign = 1 if c > 0 else -1
                elif (c > 0) != (sign > 0):
                    return False
        return True
    if col["type"] == "CapsuleCollider":
        w, h = f.get("size", [0.5, 1])
        if f.get("direction", 0) == 1:
            x, y, w, h = y, x, h, w
        r = w / 2
        half = max(0, h / 2 - r)
        return math.hypot(x, max(0, abs(y) - half)) <= max(r, h / 2 if half == 0 else r)
    return False


def hull(points):
    pts = sorted(set((round(x, 5), round(y, 5)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 1e-9:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 1e-9:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]  # counter-clockwise


def line_cross(p1, p2, p3, p4):
    d = (p1[0] - p2[0]) * (p3[1] - p4[1]) - (p1[1] - p2[1]) * (p3[0] - p4[0])
    if abs(d) < 1e-12:
        return None
    t = ((p1[0] - p3[0]) * (p3[1] - p4[1]) - (p1[1] - p3[1]) * (p3[0] - p4[0])) / d
    return (p1[0] + t * (p2[0] - p1[0]), p1[1] + t * (p2[1] - p1[1]))


def area(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2


def widen_to(poly, corners):
    """Fewer corners without losing any covered point: repeatedly drop the edge whose two
    neighbouring edges, extended to meet, add the least area."""
    poly = list(poly)
    while len(poly) > corners:
        best = None
        n = len(poly)
        for i in range(n):  # replace edge (i, i+1) by the meeting point of its neighbours
            a, b, c, d = poly[i - 1], poly[i], poly[(i + 1) % n], poly[(i + 2) % n]
            m = line_cross(a, b, c, d)
            if m is None:
                continue
            # the meeting point must lie beyond the edge (outside), else the lines diverge
            if (c[0] - b[0]) * (m[1] - b[1]) - (c[1] - b[1]) * (m[0] - b[0]) > 1e-12:
                continue
            added = abs(area([b, m, c]))
            if best is None or added < best[0]:
                best = (added, i, m)
        if best is None:
            break
        _, i, m = best
        j = (i + 1) % n
        poly[i] = m
        del poly[j]
    return [[round(x, 3), round(y, 3)] for x, y in poly]


def bodies(obj, to_root=IDENTITY, body=None, out=None):
    """(body object, art of it: (shape, matrix into the body's space))"""
    if out is None:
        out = []
    own = compose(to_root, transform_of(obj)) if body is not None or obj is not None else IDENTITY
    if components(obj, "RigidBody"):
        body = {"obj": obj, "art": []}
        out.append(body)
        own = IDENTITY
    if body is not None and obj.get("active", True):
        for r in components(obj, "SpriteRenderer"):
            # Effects and indicators drawn over a thing (a health bar, a flash) are not it.
            if r.get("enabled", True) and r["fields"].get("sortingLayer") not in SKIPPED_LAYERS:
                body["art"].append((r["fields"].get("sprite"), own, r["fields"].get("flipX", False)))
    if obj.get("active", True):
        for ch in obj.get("children", []):
            bodies(ch, own, body, out)
    return out


def fit(template, sprites):
    added = []
    for b in bodies(template, IDENTITY):
        if not b["obj"].get("active", True):
            continue
        cols = [c for t in ("BoxCollider", "CircleCollider", "PolygonCollider", "CapsuleCollider")
                for c in components(b["obj"], t)]
        missed = []  # outlines of shapes with an uncovered sample, in the body's space
        for name, m, flip in b["art"]:
            for shape in sprites.get(name, {}).get("shapes", []):
                if "fill" not in shape:
                    continue
                samples, outline = samples_and_outline(shape)
                f = (lambda p: (-p[0], p[1])) if flip else (lambda p: p)
                if any(not any(collider_contains(c, apply(m, f(p))) for c in cols) for p in samples):
                    missed.append([apply(m, f(p)) for p in outline])
        for group in grouped(missed):
            poly = widen_to(hull([p for o in group for p in o]), MAX_CORNERS)
            b["obj"]["components"].append({"type": "PolygonCollider", "fields": {"points": poly, "pointerOnly": True}})
            added.append((b["obj"].get("name"), len(poly)))
    return added


def grouped(outlines):
    boxes = [(min(p[0] for p in o) - GROUP_GAP, min(p[1] for p in o) - GROUP_GAP,
              max(p[0] for p in o) + GROUP_GAP, max(p[1] for p in o) + GROUP_GAP) for o in outlines]
    parent = list(range(len(outlines)))

    def find(i):
        while parent[i] != i:
            i = parent[i]
        return i
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            a, b = boxes[i], boxes[j]
            if a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]:
                parent[find(i)] = find(j)
    groups = {}
    for i in range(len(outlines)):
        groups.setdefault(find(i), []).append(outlines[i])
    return list(groups.values())


def has_stick_press(obj):
    return bool(components(obj, "stickPress")) or any(has_stick_press(c) for c in obj.get("children", []))


def pretty(o, ind=0):
    """The compact layout of tools/figgen/gen.py: short lists and objects on one line."""
    s = json.dumps(o, separators=(', ', ': '))
    if len(s) + 2 * ind <= 118 or not isinstance(o, (dict, list)):
        return s
    pad = '  ' * (ind + 1)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ': ' + pretty(v, ind + 1) for k, v in o.items()]
        return '{\n' + ',\n'.join(items) + '\n' + '  ' * ind + '}'
    items = [pad + pretty(v, ind + 1) for v in o]
    return '[\n' + ',\n'.join(items) + '\n' + '  ' * ind + ']'


def layout_like(text, doc):
    """The new document in the layout its file already has (indented or compact)."""
    if json.dumps(json.loads(text), indent=2) + "\n" == text:
        return json.dumps(doc, indent=2) + "\n"
    return pretty(doc) + "\n"


def main():
    check = "--check" in sys.argv
    sprites = load_sprites()
    changed = 0
    for path in sorted(glob.glob(os.path.join(ROOT, "content/templates/**/*.json"), recursive=True)):
        if os.path.basename(os.path.dirname(path)) == "figures":
            continue  # tools/figgen/gen.py makes the figures and fits them as it goes
        with open(path) as f:
            text = f.read()
        template = json.loads(text)
        if not has_stick_press(template):
            continue
        added = fit(template, sprites)
        if not added:
            continue
        changed += 1
        print(f"{os.path.relpath(path, ROOT)}: " + ", ".join(f"{n} +{k}-gon" for n, k in added))
        if not check:
            with open(path, "w") as f:
                f.write(layout_like(text, template))
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
