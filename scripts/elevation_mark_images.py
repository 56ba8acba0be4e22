#!/usr/bin/env python3
"""Draws the pictures of the two elevation mark dialogs as 24-bit .bmp files (standard library only).

"Kot Ayarları": resources/elev_type_1.bmp to elev_type_5.bmp (13051 to 13055), the five symbol types, and
elev_boxed.bmp (13058) and elev_unboxed.bmp (13050), a value with and without its frame; 40 x 24 pixels.
"Kesit Kot Ayarları": resources/selev_type_1.bmp to selev_type_5.bmp (13031 to 13035), where each type puts its text
and which leader it draws; selev_size_1.bmp, selev_size_2.bmp, selev_size_3.bmp (13036, 13037, 13039), triangles of
the three size factors, the second filled, as it also stands for the filled triangle; selev_above.bmp and
selev_below.bmp (13038, 13040), the triangle over and under its height line; selev_outline.bmp (13041), an outline
triangle; 40 x 24 pixels. A value's text is shown as a grey bar.
The pictures beside the fields, 40 x 24 pixels: elev_size.bmp (13048) the symbol with its size measured across,
elev_angle.bmp (13049) the symbol turned with its angle marked, elev_text_colour.bmp (13046) a value,
elev_symbol_colour.bmp (13047) the symbol, elev_offsets.bmp (13111) a value moved by dx and dy;
selev_unit.bmp (13042) the triangle with its height measured, selev_first.bmp (13043) and selev_second.bmp (13044)
the triangle moved along the height line by the first offset and then by the second, selev_text_height.bmp (13020) a
value with its height measured, selev_text_colour.bmp (13025) a value, selev_line_colour.bmp (13026) the height line,
selev_symbol_colour.bmp (13045) the filled triangle. Measures are drawn in red.
"""
import math

from bmp24 import save_bmp24

WHITE, BLACK, GREY, RED = (255, 255, 255), (0, 0, 0), (128, 128, 128), (200, 0, 0)
WIDTH, HEIGHT = 40, 24


class Picture:
    def __init__(self):
        self.pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def put(self, x, y, colour=BLACK):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def text_bar(self, x, y, length):
        """The value's text: a bar two pixels high whose left end sits at (x, y) on the baseline."""
        for dx in range(length):
            for dy in (0, 1, 2):
                self.put(x + dx, y - dy, GREY)

    def measure(self, x0, y0, x1, y1):
        """A red dimension line with short ticks across its ends."""
        self.line(x0, y0, x1, y1, RED)
        if y0 == y1:
            for x in (x0, x1):
                self.line(x, y0 - 2, x, y0 + 2, RED)
        else:
            for y in (y0, y1):
                self.line(x0 - 2, y, x0 + 2, y, RED)

    def frame(self, x0, y0, x1, y1):
        self.line(x0, y0, x1, y0)
        self.line(x1, y0, x1, y1)
        self.line(x1, y1, x0, y1)
        self.line(x0, y1, x0, y0)

    def circle(self, cx, cy, r, filled_quarters=False):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                # Screen y runs down: the first quarter is up and right, the third down and left.
                inside = d <= r and ((x >= cx and y <= cy) or (x <= cx and y >= cy))
                if abs(d - r) < 0.6 or (filled_quarters and inside):
                    self.put(x, y)

    def triangle(self, apex, left, right, filled):
        if filled:
            top, bottom = min(apex[1], left[1]), max(apex[1], left[1])
            for y in range(top, bottom + 1):
                share = abs(y - apex[1]) / max(abs(left[1] - apex[1]), 1)
                x0 = round(apex[0] + (left[0] - apex[0]) * share)
                x1 = round(apex[0] + (right[0] - apex[0]) * share)
                for x in range(min(x0, x1), max(x0, x1) + 1):
                    self.put(x, y)
        self.line(*apex, *left)
        self.line(*left, *right)
        self.line(*right, *apex)

    def save(self, name):
        save_bmp24(name, self.pixels)


def elevation_type(kind):
    """The symbol at (9, 14), radius 4, with the text where the type puts it."""
    p = Picture()
    cx, cy, r = 9, 14, 4
    if kind < 5:
        p.circle(cx, cy, r, filled_quarters=kind >= 2)
    p.line(cx - 2 * r, cy, cx + 2 * r, cy)
    p.line(cx, cy - 2 * r, cx, cy + 2 * r)
    if kind in (1, 2):
        p.line(cx + 2 * r, cy, 38, cy)
        p.text_bar(cx + 2 * r + 2, cy - 2, 18)
    elif kind == 3:
        p.text_bar(cx + 2 * r + 3, cy + 1, 18)
    elif kind == 4:
        p.text_bar(cx + r + 2, cy - r - 1, 18)
    else:
        p.line(cx, cy, cx + r, cy - 6)
        p.line(cx + r, cy - 6, 38, cy - 6)
        p.text_bar(cx + r + 2, cy - 8, 18)
    return p


def boxed(on):
    p = Picture()
    p.text_bar(10, 14, 20)
    if on:
        p.frame(7, 8, 32, 17)
    return p


def section(kind=5, size=1, below=False, filled=False):
    """The triangle's apex on the height line at (14, 12 or so); the text and leaders by the type."""
    s = 4 * size
    b = 2 * size if size < 3 else 7
    y = 16 if not below else 7
    d = -1 if not below else 1  # screen y runs down
    apex = (14, y)
    left = (14 - b, y + d * s)
    right = (14 + b, y + d * s) if kind != 5 else (14, y + d * s)
    p = Picture()
    p.line(2, y, 38, y)
    p.triangle(apex, left, right, filled)
    base = y + d * s
    if kind == 1:
        p.text_bar(14 + b + 1, base - 1, 14)
    elif kind == 2:
        p.text_bar(14 - 7, base - 2, 14)
    elif kind == 3:
        p.text_bar(14 + b + 2, y + d * s // 2, 14)
    elif kind == 4:
        p.line(*right, 14 + 2 * b + 2, base + d * 3)
        p.line(14 + 2 * b + 2, base + d * 3, 38, base + d * 3)
        p.text_bar(14 + 2 * b + 3, base + d * 3 - 1, 14)
    elif kind == 5:
        p.line(*right, 30, base)
        p.line(14, y, 14, y + 2 * d * s)
        p.text_bar(16, base - 1, 14)
    return p


for kind in range(1, 6):
    elevation_type(kind).save("elev_type_%d.bmp" % kind)
    section(kind=kind).save("selev_type_%d.bmp" % kind)
boxed(True).save("elev_boxed.bmp")
boxed(False).save("elev_unboxed.bmp")
section(kind=0, size=1).save("selev_size_1.bmp")
section(kind=0, size=2, filled=True).save("selev_size_2.bmp")
section(kind=0, size=3).save("selev_size_3.bmp")
section(kind=0, size=2).save("selev_above.bmp")
section(kind=0, size=2, below=True).save("selev_below.bmp")
section(kind=0, size=2).save("selev_outline.bmp")


def symbol(p, cx, cy, r, angle=0.0):
    p.circle(cx, cy, r, filled_quarters=True)
    c, s_ = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    for dx, dy in ((2 * r, 0), (0, 2 * r)):
        x, y = dx * c - dy * s_, dx * s_ + dy * c
        p.line(round(cx - x), round(cy + y), round(cx + x), round(cy - y))


size = Picture()
symbol(size, 20, 10, 5)
size.measure(15, 20, 25, 20)
size.save("elev_size.bmp")
angle = Picture()
symbol(angle, 14, 14, 4, 30)
angle.line(14, 14, 36, 14, RED)
for i in range(0, 31, 5):
    angle.put(round(14 + 16 * math.cos(math.radians(i))), round(14 - 16 * math.sin(math.radians(i))), RED)
angle.save("elev_angle.bmp")
text = Picture()
text.text_bar(8, 13, 24)
text.save("elev_text_colour.bmp")
text.save("selev_text_colour.bmp")
mark = Picture()
symbol(mark, 20, 12, 5)
mark.save("elev_symbol_colour.bmp")
offsets = Picture()
offsets.text_bar(6, 18, 14)
offsets.text_bar(18, 9, 14)
offsets.measure(6, 21, 18, 21)
offsets.measure(35, 9, 35, 18)
offsets.save("elev_offsets.bmp")

unit = Picture()
unit.line(2, 18, 38, 18)
unit.triangle((16, 18), (10, 8), (22, 8), False)
unit.measure(27, 8, 27, 18)
unit.save("selev_unit.bmp")
for name, apex_x, start, end in (("selev_first.bmp", 24, 4, 24), ("selev_second.bmp", 32, 24, 32)):
    p = Picture()
    p.line(4, 14, 38, 14)
    p.triangle((apex_x, 14), (apex_x - 4, 6), (apex_x + 4, 6), False)
    p.line(4, 11, 4, 17)
    p.measure(start, 20, end, 20)
    p.save(name)
height = Picture()
height.text_bar(8, 16, 20)
height.measure(32, 6, 32, 18)
height.save("selev_text_height.bmp")
line = Picture()
line.line(2, 12, 38, 12)
line.save("selev_line_colour.bmp")
filled = Picture()
filled.triangle((20, 18), (12, 6), (28, 6), True)
filled.save("selev_symbol_colour.bmp")
