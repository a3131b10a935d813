#!/usr/bin/env python3
"""The generated content is what its tools write: runs tools/cells/place.py and
tools/figgen/gen.py into a temporary folder and compares every file they write, byte for
byte, with the committed one. The folders the figure generator owns may hold nothing else,
so a figure file edited by hand or left behind by a renamed figure is caught too.

    python3 tests/tools/check_generated_content.py [REPOSITORY]
"""
import pathlib
import subprocess
import sys
import tempfile

# Folders of content/ that are the figure generator's output and nothing else.
GENERATED_FOLDERS = ["templates/figures", "sprites/figures"]


def files_under(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    content = repo / "content"
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        for tool in ["tools/cells/place.py", "tools/figgen/gen.py"]:
            run = subprocess.run([sys.executable, str(repo / tool), str(out)], capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"{tool} failed ({run.returncode}): {run.stderr.strip()}")
        written = files_under(out)
        if not written:
            problems.append("the tools wrote nothing")
        for name in sorted(written):
            committed = content / name
            if not committed.is_file():
                problems.append(f"content/{name}: written by the tools but not committed")
            elif committed.read_bytes() != (out / name).read_bytes():
                problems.append(f"content/{name}: differs from what the tools write")
        for folder in GENERATED_FOLDERS:
            for name in sorted(files_under(content / folder)):
                if f"{folder}/{name}" not in written:
                    problems.append(f"content/{folder}/{name}: in a generated folder but no tool writes it")
    for p in problems:
        print(p)
    if problems:
        print("Run the tools (python3 tools/cells/place.py; python3 tools/figgen/gen.py) and commit their output.")
        return 1
    print(f"{len(written)} generated files match the committed content")
    return 0


if __name__ == "__main__":
    sys.exit(main())
