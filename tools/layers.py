#!/usr/bin/env python3
"""Checks that every include in src/ points down the library graph.

Each folder under src/ is one library; its CMakeLists.txt names the stickbox_* libraries it
links. A source file may include headers of its own library and of the libraries it links,
directly or through them, and nothing else of ours. Prints each include that points up or
sideways and exits 1; exits 0 when there is none.
    tools/layers.py [repository root]
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
src = root / "src"
libs = sorted(p.name for p in src.iterdir() if (p / "CMakeLists.txt").is_file())
links = {}
for lib in libs:
    text = (src / lib / "CMakeLists.txt").read_text()
    deps = set()
    for m in re.finditer(r"target_link_libraries\(\s*stickbox_%s\b([^)]*)\)" % lib, text):
        deps |= set(re.findall(r"stickbox_(\w+)", m.group(1)))
    links[lib] = deps & set(libs)

def below(lib, seen=None):
    seen = set() if seen is None else seen
    for dep in links[lib]:
        if dep not in seen:
            seen.add(dep)
            below(dep, seen)
    return seen

faults = []
include = re.compile(r'#include "([a-z_]+)/')
for lib in libs:
    allowed = below(lib) | {lib}
    for path in sorted((src / lib).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for n, line in enumerate(path.read_text().splitlines(), 1):
            m = include.match(line.strip())
            if m and m.group(1) in libs and m.group(1) not in allowed:
                faults.append(f"{path.relative_to(root)}:{n}: {lib} includes {m.group(1)}, which it does not link")
for lib in libs:
    if lib in below(lib):
        faults.append(f"src/{lib}/CMakeLists.txt: {lib} links itself through {sorted(links[lib])}")
print("\n".join(faults) if faults else f"layers: {len(libs)} libraries, every include points down")
sys.exit(1 if faults else 0)
