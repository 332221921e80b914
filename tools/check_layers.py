#!/usr/bin/env python3
"""Checks that every include of the project's sources runs down the floors.

    tools/check_layers.py [REPO] [--graph]

Each folder may include its own headers and those of the folders it stands
on, listed below; anything else, a folder reaching up or sideways, fails
with the file and line. --graph prints the include counts between folders.
"""
import collections
import os
import re
import sys

# Each folder and the floors it stands on, lowest first. A window system
# (backends/<name>) stands on the console; the program never sees one.
STANDS_ON = {
    "runtime": [],
    "surface": [],
    "geometry": [],
    "console": ["runtime", "surface"],
    "backends/headless": ["runtime", "surface", "console"],
    "backends/qt": ["runtime", "surface", "console"],
    "backends/web": ["runtime", "surface", "console"],
    "gif": ["runtime", "surface", "console"],
    "demo": ["runtime", "surface", "geometry", "console", "gif"],
    "sky": ["runtime", "surface", "geometry", "console", "gif", "demo"],
    "export": ["runtime", "surface", "geometry", "console", "gif", "demo", "sky", "backends/headless"],
    # The export tool's page in the browser: what its form needs of the tool.
    "export/web": ["runtime", "surface", "geometry", "console", "gif", "demo", "sky", "backends/headless",
                   "export"],
    "tools": ["runtime", "surface", "console", "backends/qt"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The folder of STANDS_ON that a path lies in, the longest match."""
    best = None
    for f in STANDS_ON:
        if path == f or path.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    repo = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    graph = collections.Counter()
    faults = []
    for top in sorted({f.split("/")[0] for f in STANDS_ON}):
        for root, _, files in os.walk(os.path.join(repo, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".in")):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, repo)
                here = folder_of(rel)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        there = folder_of(m.group(1))
                        if there is None:
                            continue  # a generated or system header
                        graph[(here, there)] += 1
                        if there != here and there not in STANDS_ON[here]:
                            faults.append(f"{rel}:{number}: {here} must not include {m.group(1)}")
    if "--graph" in sys.argv:
        for (a, b), n in sorted(graph.items()):
            print(f"{n:5d}  {a} -> {b}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} includes against the floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
