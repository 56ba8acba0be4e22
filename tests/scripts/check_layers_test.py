#!/usr/bin/env python3
"""Tests of scripts/check_layers.py on small planted trees: a clean tree passes, each kind of breach fails."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

# The library order of a small tree: platform, then foundation, model, and analysis with design as one library.
CMAKE = """orv_library(orv_platform platform
  PkgConfig::X11 ${CMAKE_DL_LIBS})
orv_library(orv_resources resources orv_platform)
orv_library(orv_foundation foundation orv_platform)
orv_library(orv_model model orv_foundation)
orv_library(orv_analysis "analysis;design" orv_model)
"""

# A tree that keeps every rule: each folder includes only those below it, program code only the umbrella headers
# and the resource identifiers of its own library or the shared ones, and the display backends are named only by
# the harness, the display choice, their own sources and the tests.
CLEAN = {
    "platform/system/WinTypes.h": "",
    "platform/graphics/Gdi.h": '#include "platform/system/WinTypes.h"\n',
    "platform/windowing/Window.h": '#include "platform/graphics/Gdi.h"\n#include "platform/system/WinTypes.h"\n',
    "platform/opengl/OpenGL.h": '#include "platform/windowing/Window.h"\n',
    "platform/controls/Edit.h": '#include "platform/windowing/Window.h"\n',
    "platform/display/HeadlessDisplay.h": '#include "platform/windowing/Window.h"\n',
    "platform/display/HeadlessDisplay.cpp": '#include "platform/display/HeadlessDisplay.h"\n',
    "platform/display/X11Display.h": '#include "platform/windowing/Window.h"\n',
    "platform/display/X11Display.cpp": '#include "platform/display/X11Display.h"\n',
    "platform/display/DisplayChoice.cpp": '#include "platform/display/HeadlessDisplay.h"\n'
                                          '#include "platform/display/X11Display.h"\n',
    "platform/win32.h": '#include "platform/controls/Edit.h"\n#include "platform/opengl/OpenGL.h"\n',
    "platform/framework/Wnd.h": '#include "platform/win32.h"\n',
    "platform/framework.h": '#include "platform/framework/Wnd.h"\n',
    "platform/testing/PlatformTest.h": '#include "platform/display/HeadlessDisplay.h"\n#include "platform/framework.h"\n',
    "foundation/Text.h": '#include <string>\n#include "platform/win32.h"\n',
    "model/Node.h": '#include "foundation/Text.h"\n#include "platform/framework.h"\n#include "platform/opengl/OpenGL.h"\n',
    "resources/model.h": "",
    "resources/design.h": "",
    "resources/shared.h": "",
    "resources/resource.h": '#include "resources/design.h"\n#include "resources/model.h"\n#include "resources/shared.h"\n',
    "analysis/Solver.h": '#include "design/Beam.h"\n#include "model/Node.h"\n#include "resources/design.h"\n'
                         '#include "resources/shared.h"\n',
    "design/Beam.h": '#include "analysis/Solver.h"\n',
    "tests/model/NodeTest.cpp": '#include "model/Node.h"\n#include "platform/display/X11Display.h"\n'
                                '#include "platform/graphics/Gdi.h"\n#include "resources/design.h"\n',
    "bench/Solve.cpp": '#include "analysis/Solver.h"\n#include "platform/windowing/Window.h"\n',
}

# One breach of each kind: (file, text, the line reported, a word of the message).
BREACHES = [
    ("foundation/Up.cpp", '#include <vector>\n#include "model/Node.h"\n', 2, "above"),
    ("model/Up.cpp", '#include "analysis/Solver.h"\n', 1, "above"),
    ("platform/system/Up.cpp", '#include "platform/windowing/Window.h"\n', 1, "above"),
    ("platform/graphics/Up.cpp", '#include "platform/framework.h"\n', 1, "above"),
    ("platform/controls/Peer.cpp", '#include "platform/opengl/OpenGL.h"\n', 1, "peer"),
    ("platform/mystery/Thing.h", '#include "platform/system/WinTypes.h"\n', 1, "no place"),
    ("model/Inner.cpp", '#include "platform/graphics/Gdi.h"\n', 1, "umbrella"),
    ("design/Inner.cpp", '\n\n#include "platform/framework/Wnd.h"\n', 3, "umbrella"),
    ("platform/framework/Shows.cpp", '#include "platform/display/HeadlessDisplay.h"\n', 1, "display backend"),
    ("platform/display/X11Display.cpp", '#include "platform/display/HeadlessDisplay.h"\n', 1, "display backend"),
    ("analysis/Strings.cpp", '#include "resources/shared.h"\n#include "resources/model.h"\n', 2, "resources/shared.h"),
]


def plant(root, files):
    with open(os.path.join(root, "CMakeLists.txt"), "w", encoding="utf-8") as f:
        f.write(CMAKE)
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def check(root):
    run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, CLEAN)
            self.assertEqual(check(root), (0, []))

    def test_each_breach_fails_with_its_file_and_line(self):
        for name, text, line, word in BREACHES:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as root:
                plant(root, dict(CLEAN, **{name: text}))
                status, lines = check(root)
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(f"{name}:{line}: "), lines[0])
                self.assertIn(word, lines[0])

    def test_every_breach_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(CLEAN, **{name: text for name, text, _, _ in BREACHES}))
            status, lines = check(root)
            self.assertEqual(status, 1)
            self.assertEqual(sorted(line.split(": ")[0] for line in lines),
                             sorted(f"{name}:{line}" for name, _, line, _ in BREACHES))

    def test_build_folders_are_not_read(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, dict(CLEAN, **{"build/test/generated/x.cpp": '#include "analysis/Solver.h"\n',
                                       "foundation/.hidden/x.cpp": '#include "analysis/Solver.h"\n'}))
            self.assertEqual(check(root), (0, []))


if __name__ == "__main__":
    unittest.main()
