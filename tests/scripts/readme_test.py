#!/usr/bin/env python3
"""The README against the tree: its folder list names every program folder the build makes a library of, and
nothing else, and the commands it gives are the repository's scripts."""

import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as f:
        return f.read()


def library_folders(cmake):
    """The top-level folders of the orv_library calls that exist in the tree (a library whose folder is still to
    come is left out until it holds code)."""
    folders = set()
    for parts in re.findall(r'orv_library\(\s*\S+\s+("[^"]*"|\S+)', cmake):
        for part in parts.strip('"').split(";"):
            top = part.split("/")[0]
            if os.path.isdir(os.path.join(ROOT, top)):
                folders.add(top)
    return folders


def readme_section(readme, title):
    match = re.search(r"^## " + re.escape(title) + r"\n(.*?)(?=^## |\Z)", readme, re.M | re.S)
    return match.group(1) if match else ""


class ReadmeTest(unittest.TestCase):
    def test_the_folder_list_names_every_program_folder_once(self):
        section = readme_section(read("README.md"), "Folders")
        listed = re.findall(r"^- `([^`/]+)/`: \S", section, re.M)
        self.assertEqual(len(listed), len(set(listed)), "a folder is listed twice")
        self.assertEqual(set(listed), library_folders(read("CMakeLists.txt")))

    def test_the_folders_stand_lowest_first_as_the_build_links_them(self):
        section = readme_section(read("README.md"), "Folders")
        listed = re.findall(r"^- `([^`/]+)/`: \S", section, re.M)
        order = []
        for parts in re.findall(r'orv_library\(\s*\S+\s+("[^"]*"|\S+)', read("CMakeLists.txt")):
            for part in parts.strip('"').split(";"):
                top = part.split("/")[0]
                if top in listed and top not in order:
                    order.append(top)
        # program is linked last, as the library above every other.
        self.assertEqual([f for f in listed if f in order], order)

    def test_the_commands_are_the_repositorys_scripts(self):
        section = readme_section(read("README.md"), "Commands")
        commands = re.findall(r"^    (scripts/\S+)$", section, re.M)
        self.assertEqual(commands, ["scripts/run.sh", "scripts/test.sh"])
        for command in commands:
            path = os.path.join(ROOT, command)
            self.assertTrue(os.path.isfile(path), command)
            self.assertTrue(os.access(path, os.X_OK), command + " is not executable")

    def test_nothing_says_the_commands_do_not_work(self):
        self.assertNotIn("do not work yet", read("README.md"))


if __name__ == "__main__":
    unittest.main()
