#!/usr/bin/env python3
"""Draws the cursors of the drawing window's commands as monochrome .cur files (standard library only).

resources/cursors/<number>.cur for the group cursors 24010 to 24550 (every tenth number) and 26421. The cursors the
commands name have their own pictures: the idle arrow (24020), the zoom lens (24030), the base point (24100), the
cross-hairs of the point commands (24220 to 24280, 24260 with the snap square), the pick box (24450), the node pick
(24460), the find lens (24480), the pan arrows (24500) and the others below. Every other number gets a cross-hair
with its own number written beside it, so that a cursor without a picture of its own is still told apart.
"""
import os

from cursor_images import ARROW, cursor_file

SIZE = 32

# Three-by-five digits.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}


class Canvas:
    def __init__(self):
        self.pixels = [[" "] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c="B"):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = c

    def outlined(self, x, y):
        """A black pixel with a white rim, visible on any background."""
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE and self.pixels[y + dy][x + dx] == " ":
                    self.pixels[y + dy][x + dx] = "W"
        self.put(x, y)

    def line(self, x0, y0, x1, y1):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            self.outlined(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))

    def rect(self, x0, y0, x1, y1):
        self.line(x0, y0, x1, y0)
        self.line(x1, y0, x1, y1)
        self.line(x1, y1, x0, y1)
        self.line(x0, y1, x0, y0)

    def circle(self, cx, cy, r):
        import math
        for i in range(64):
            a = 2 * math.pi * i / 64
            self.outlined(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)))

    def text(self, x, y, digits):
        for n, d in enumerate(digits):
            for row, bits in enumerate(DIGITS[d]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.outlined(x + n * 4 + col, y + row)


def cross(c, gap=0, arm=10):
    c.line(15 - arm, 15, 15 - gap - 1, 15) if gap else c.line(15 - arm, 15, 15 + arm, 15)
    if gap:
        c.line(15 + gap + 1, 15, 15 + arm, 15)
        c.line(15, 15 - arm, 15, 15 - gap - 1)
        c.line(15, 15 + gap + 1, 15, 15 + arm)
    else:
        c.line(15, 15 - arm, 15, 15 + arm)


def arrow():
    c = Canvas()
    for y, row in enumerate(ARROW):
        for x, ch in enumerate(row):
            if ch != " ":
                c.put(x, y, ch)
    return c, (0, 0)


def lens(mark=None):
    c = Canvas()
    c.circle(11, 11, 7)
    c.line(16, 16, 26, 26)
    c.line(17, 16, 27, 26)
    if mark == "+":
        c.line(8, 11, 14, 11)
        c.line(11, 8, 11, 14)
    elif mark == "?":
        c.text(10, 9, "7")
    return c, (11, 11)


def crosshair(extra=None):
    c = Canvas()
    cross(c, gap=3 if extra in ("box", "diamond", "snap") else 0)
    if extra == "box":
        c.rect(12, 12, 18, 18)
    elif extra == "snap":
        c.rect(11, 11, 19, 19)
        c.rect(13, 13, 17, 17)
    elif extra == "diamond":
        c.line(15, 11, 19, 15)
        c.line(19, 15, 15, 19)
        c.line(15, 19, 11, 15)
        c.line(11, 15, 15, 11)
    return c, (15, 15)


def pick_box():
    c = Canvas()
    c.rect(11, 11, 19, 19)
    return c, (15, 15)


def pan():
    c = Canvas()
    c.line(15, 3, 15, 27)
    c.line(3, 15, 27, 15)
    for (x, y, dx, dy) in ((15, 3, 1, 1), (15, 27, 1, -1), (3, 15, 1, 1), (27, 15, -1, 1)):
        if x == 15:
            c.line(x, y, x - 3, y + 3 * dy)
            c.line(x, y, x + 3, y + 3 * dy)
        else:
            c.line(x, y, x + 3 * dx, y - 3)
            c.line(x, y, x + 3 * dx, y + 3)
    return c, (15, 15)


def rotate():
    c, hot = crosshair()
    c.circle(15, 15, 8)
    c.line(23, 15, 25, 12)
    c.line(23, 15, 21, 12)
    return c, hot


def numbered(number):
    c, hot = crosshair()
    c.text(2, 2, str(number // 10 % 100).rjust(2, "0") if number != 26421 else "21")
    return c, hot


PICTURES = {
    24020: arrow,
    24030: lambda: lens("+"),
    24100: lambda: crosshair("box"),
    24220: crosshair,
    24230: lambda: crosshair("box"),
    24240: crosshair,
    24250: rotate,
    24260: lambda: crosshair("snap"),
    24270: crosshair,
    24280: crosshair,
    24390: crosshair,
    24400: lambda: crosshair("box"),
    24430: pick_box,
    24450: pick_box,
    24460: lambda: crosshair("diamond"),
    24470: lambda: crosshair("diamond"),
    24480: lambda: lens("?"),
    24490: pick_box,
    24500: pan,
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "cursors")
    os.makedirs(folder, exist_ok=True)
    for number in list(range(24010, 24551, 10)) + [26421]:
        canvas, (hx, hy) = PICTURES.get(number, lambda: numbered(number))()
        path = os.path.join(folder, "%d.cur" % number)
        with open(path + ".tmp", "wb") as out:
            out.write(cursor_file(canvas.pixels, hx, hy))
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
