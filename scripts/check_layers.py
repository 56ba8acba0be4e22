#!/usr/bin/env python3
"""Checks that every include runs down the layers, so that each folder uses only the folders below it.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)

The order of the program's folders is the order of the orv_library calls in ROOT/CMakeLists.txt; folders built
into one library (a call naming "analysis;design") are one layer and may include each other. Inside platform/ the
order is PLATFORM_ORDER below. Three rules; each breach is printed as FILE:LINE: message, and the exit status is 1
when there is any:
  - a folder includes a header of a folder above it (inside platform/ also: of a peer folder of the same rank, or
    of a folder the order does not place);
  - program code outside platform/ includes a platform header other than the umbrella headers;
  - a display backend is included by anything but the test harness, the display choice, the backend's own source
    and the tests;
  - program code includes the resource identifiers of another folder's library (resources/FOLDER.h): a string or
    command that two folders use belongs in resources/shared.h, so that what is added to one folder's table
    rebuilds that folder alone.
Tests and benchmarks may include any layer.
"""

import os
import re
import sys

# Inside platform/, lowest first; names in one group are peers and may not include each other.
PLATFORM_ORDER = [
    ["system"],
    ["graphics", "rc"],
    ["windowing"],
    ["opengl", "controls", "display"],
    ["win32.h"],
    ["framework"],
    ["framework.h"],
    ["testing"],
]
# The platform headers program code includes: everything else of the platform reaches it through these.
UMBRELLAS = {"platform/win32.h", "platform/framework.h", "platform/opengl/OpenGL.h"}
DISPLAY_BACKENDS = "platform/display/"
# The one place of the program that picks a backend (the test harness picks its own).
DISPLAY_CHOICE = "platform/display/DisplayChoice.cpp"
# Folders outside the layers: tests and benchmarks may include anything but are still held to the display rule.
FREE_FOLDERS = {"tests", "bench"}
# Each folder's own resource identifiers: resources/FOLDER.h.
RESOURCES = "resources/"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".rc")
SKIP_DIRS = {".git", "build"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r"^\s*orv_library\(([^)]*)\)", re.M)


def library_layers(root):
    """Maps each program folder to its rank: the place of its orv_library call in CMakeLists.txt, lowest first.

    A call naming several folders ("analysis;design") builds them into one library, so they share one rank.
    """
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    ranks = {}
    for rank, call in enumerate(LIBRARY.findall(text)):
        words = call.split()
        if len(words) < 2:
            continue
        for folder in words[1].strip('"').split(";"):
            ranks[folder] = rank
    return ranks


def platform_rank(path):
    """The rank inside platform/ of a path below it, or None when the path is not a platform one."""
    parts = path.split("/")
    if parts[0] != "platform" or len(parts) < 2:
        return None
    for rank, group in enumerate(PLATFORM_ORDER):
        if parts[1] in group:
            return rank
    return None


def folder_of(path):
    parts = path.split("/")
    return parts[0] if len(parts) > 1 else ""


def platform_part(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 1 else ""


def may_name_backend(source, target):
    """Whether SOURCE may include the display backend header TARGET."""
    if folder_of(source) in FREE_FOLDERS or source.startswith("platform/testing/") or source == DISPLAY_CHOICE:
        return True
    return os.path.splitext(source)[0] == os.path.splitext(target)[0]


def check_include(source, target, ranks):
    """The breaches of one include line, as messages."""
    breaches = []
    src_top, dst_top = folder_of(source), folder_of(target)
    if target.startswith(DISPLAY_BACKENDS) and not may_name_backend(source, target):
        breaches.append(f"includes the display backend {target}; only the test harness and the display choice may")
    if src_top in FREE_FOLDERS or src_top not in ranks or dst_top not in ranks:
        return breaches
    if src_top == "platform" and dst_top == "platform":
        here, there = platform_rank(source), platform_rank(target)
        if platform_part(source) == platform_part(target):
            return breaches
        if here is None or there is None:
            unplaced = platform_part(source) if here is None else platform_part(target)
            breaches.append(f"platform/{unplaced} has no place in the platform's order (scripts/check_layers.py)")
            return breaches
        if there > here:
            breaches.append(f"platform/{platform_part(source)} includes {target} of platform/{platform_part(target)}, "
                            "which sits above it")
        elif there == here:
            breaches.append(f"platform/{platform_part(source)} includes {target} of its peer "
                            f"platform/{platform_part(target)}")
        return breaches
    if ranks[dst_top] > ranks[src_top]:
        breaches.append(f"{src_top}/ includes {target} of {dst_top}/, which sits above it")
    owner = os.path.splitext(target[len(RESOURCES):])[0] if target.startswith(RESOURCES) else None
    if src_top != "resources" and owner in ranks and ranks[owner] != ranks[src_top]:
        breaches.append(f"{src_top}/ includes the resource identifiers of {owner}/ ({target}); identifiers two "
                        "folders use belong in resources/shared.h")
    if src_top != "platform" and dst_top == "platform" and target not in UMBRELLAS:
        breaches.append(f"program code includes {target}; include an umbrella header instead "
                        f"({', '.join(sorted(UMBRELLAS))})")
    return breaches


def check_tree(root):
    ranks = library_layers(root)
    breaches = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS and not d.startswith("."))
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            source = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if match:
                        for message in check_include(source, match.group(1), ranks):
                            breaches.append(f"{source}:{number}: {message}")
    return breaches


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    breaches = check_tree(os.path.abspath(root))
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"{len(breaches)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
