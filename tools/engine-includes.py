#!/usr/bin/env python3
"""The engine layer's include graph, counted: rooms, arrows and arrows running up.

A room is a folder at the root of src/zorbyne (its subfolders with it) or, for a
file lying loose at the root, the folder it belongs to by concern (ROOT_FILES). An
arrow is one room including another, counted once however many files do it. An
arrow runs up when it reaches a room on a higher floor than its own; the floors are
read from IncludeLayersTest.

  tools/engine-includes.py           the figures
  tools/engine-includes.py --list    and every arrow that runs up, with its files
"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "zorbyne")

# The floors, bottom to top, as IncludeLayersTest holds them (its engineFloors); a
# room on no floor counts as its own top floor.
TEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "structure", "IncludeLayersTest.cpp")


def read_floors():
    with open(TEST, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("engineFloors() {"):]
    body = body[:body.index("};")]
    return [set(re.findall(r'"(\w+)"', line)) for line in body.splitlines() if line.strip().startswith("{\"")]


FLOORS = read_floors()

# Files loose at the root, by the folder of their concern (before they move there).
ROOT_FILES = [
    (r"^EngineStatics\.|^EngineClock\.", "statics"),
    (r"^SceneContent", "scenecontent"),
    (r"^Engine|^Extension\.", "engine"),
    (r"^Input|^Key\.|^Control\.|^Joystick", "input"),
    (r"^Universal", "window"),
    (r"^Config\.", "config"),
    (r"^Data\.", "loader"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"zorbyne/([^"]+)"', re.M)


def room_of(rel):
    parts = rel.split("/")
    if len(parts) > 1:
        return parts[0]
    for pattern, room in ROOT_FILES:
        if re.search(pattern, parts[0]):
            return room
    return "root:" + parts[0]


def floor_of(room):
    for i, floor in enumerate(FLOORS):
        if room in floor:
            return i
    return len(FLOORS)


def main():
    rooms = set()
    arrows = collections.defaultdict(set)
    lines = 0
    for folder, _, files in os.walk(ROOT):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
            src = room_of(rel)
            rooms.add(src)
            with open(path, encoding="utf-8") as f:
                for header in INCLUDE.findall(f.read()):
                    dst = room_of(header)
                    if dst != src:
                        arrows[(src, dst)].add(rel)
                        lines += 1
    up = {k: v for k, v in arrows.items() if floor_of(k[1]) > floor_of(k[0])}
    print(f"rooms {len(rooms)}, arrows {len(arrows)} ({lines} includes), "
          f"upward {len(up)} ({sum(len(v) for v in up.values())} files)")
    if "--list" in sys.argv:
        for (src, dst), files in sorted(up.items()):
            print(f"  {src} -> {dst}: {', '.join(sorted(files))}")


if __name__ == "__main__":
    main()
