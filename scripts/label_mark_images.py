#!/usr/bin/env python3
"""Draws the pictures of the label settings dialog as 24-bit .bmp files (standard library only).

resources/label_end_cross.bmp (13102), label_end_open.bmp (13103), label_end_filled.bmp (13104) and
label_end_closed.bmp (13105), 40 x 24 pixels: a leader running right from the marked point on the left, ending in a
cross, an open arrowhead, a filled arrowhead and a closed arrowhead.
resources/label_mark.bmp (13118), 96 x 56 pixels: a closed arrowhead with its width marked X across it and its length
marked Y along the leader.
"""

from bmp24 import save_bmp24

WHITE, BLACK, RED = (255, 255, 255), (0, 0, 0), (200, 0, 0)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def fill_arrow(self, tip_x, tip_y, length, half):
        """The triangle from the tip to the base `length` to the right, `half` above and below the leader."""
        for dx in range(length + 1):
            reach = round(half * dx / length)
            for dy in range(-reach, reach + 1):
                self.put(tip_x + dx, tip_y + dy, BLACK)

    def text(self, letter, x, y, colour):
        glyphs = {
            "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
            "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
        }
        for row, bits in enumerate(glyphs[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    self.put(x + column, y + row, colour)

    def save(self, name):
        save_bmp24(name, self.pixels)


def end_picture(kind):
    """The leader from the marked point (6, 12) to the right edge, with the end mark of the kind at that point."""
    picture = Picture(40, 24)
    tip_x, tip_y, length, half = 6, 12, 12, 5
    picture.line(tip_x, tip_y, 37, tip_y)
    if kind == "cross":
        picture.line(tip_x - 5, tip_y, tip_x + 5, tip_y)
        picture.line(tip_x, tip_y - 5, tip_x, tip_y + 5)
    else:
        if kind == "filled":
            picture.fill_arrow(tip_x, tip_y, length, half)
        picture.line(tip_x, tip_y, tip_x + length, tip_y - half)
        picture.line(tip_x, tip_y, tip_x + length, tip_y + half)
        if kind != "open":
            picture.line(tip_x + length, tip_y - half, tip_x + length, tip_y + half)
    return picture


for name, kind in (("label_end_cross.bmp", "cross"), ("label_end_open.bmp", "open"),
                   ("label_end_filled.bmp", "filled"), ("label_end_closed.bmp", "closed")):
    end_picture(kind).save(name)

# The arrowhead at a larger scale, its width across the leader (X) and its length along it (Y) measured in red.
mark = Picture(96, 56)
tip_x, tip_y, length, half = 12, 24, 40, 14
mark.line(tip_x, tip_y, 92, tip_y)
mark.line(tip_x, tip_y, tip_x + length, tip_y - half)
mark.line(tip_x, tip_y, tip_x + length, tip_y + half)
mark.line(tip_x + length, tip_y - half, tip_x + length, tip_y + half)
# X: a dimension line beside the base, from one barb to the other.
mark.line(tip_x + length + 8, tip_y - half, tip_x + length + 8, tip_y + half, RED)
for y in (tip_y - half, tip_y + half):
    mark.line(tip_x + length + 5, y, tip_x + length + 11, y, RED)
mark.text("X", tip_x + length + 12, tip_y - 12, RED)
# Y: a dimension line below the arrowhead, from the tip to the base.
mark.line(tip_x, tip_y + half + 8, tip_x + length, tip_y + half + 8, RED)
for x in (tip_x, tip_x + length):
    mark.line(x, tip_y + half + 5, x, tip_y + half + 11, RED)
mark.text("Y", tip_x + length // 2 - 2, tip_y + half + 10, RED)
mark.save("label_mark.bmp")
