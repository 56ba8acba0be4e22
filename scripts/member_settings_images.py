#!/usr/bin/env python3
"""Draws the pictures of two member settings sheets as 24-bit .bmp files (standard library only).

"Kolon Ayarları", page "Genel Ayarlar": resources/column_section.bmp (13004), 96 x 48 pixels, a hatched column
section with an arrow out of each face, towards the growth-limit check box on that side.
"Duvar Ayarları", page "İleri Ayarlar": resources/wall_elevations.bmp (13301), 240 x 180 pixels, a wall in
elevation between its base line and its height line (both dashed): its bottom edge raised above the base line at
the left and right ends, its top edge carried above the height line at both ends, each of the four offsets measured
in red beside the field that holds it.
"""

from bmp24 import save_bmp24

WHITE, BLACK, GREY, RED, BLUE = (255, 255, 255), (0, 0, 0), (160, 160, 160), (200, 0, 0), (0, 0, 160)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def put(self, x, y, colour=BLACK):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            if dash and (i // dash) % 2:
                continue
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def arrow_head(self, x, y, dx, dy, colour):
        """A head at (x, y) pointing along the unit step (dx, dy)."""
        for k in range(1, 4):
            self.put(x - dx * k - dy * k, y - dy * k - dx * k, colour)
            self.put(x - dx * k + dy * k, y - dy * k + dx * k, colour)

    def measure(self, x, y0, y1):
        """A red vertical measure from y0 to y1 with a head at each end."""
        self.line(x, y0, x, y1, RED)
        step = 1 if y1 > y0 else -1
        self.arrow_head(x, y1, 0, step, RED)
        self.arrow_head(x, y0, 0, -step, RED)

    def save(self, name):
        save_bmp24(name, self.pixels)


def column_section():
    p = Picture(96, 48)
    left, top, right, bottom = 34, 14, 62, 34
    # Hatch lines at 45 degrees inside the section, then its outline.
    for y in range(top + 1, bottom):
        for x in range(left + 1, right):
            if (x + y) % 5 == 0:
                p.put(x, y, GREY)
    for x0, y0, x1, y1 in ((left, top, right, top), (right, top, right, bottom), (right, bottom, left, bottom),
                           (left, bottom, left, top)):
        p.line(x0, y0, x1, y1)
    # An arrow out of each face: the sides the column may grow towards.
    cx, cy = (left + right) // 2, (top + bottom) // 2
    for x0, y0, x1, y1, dx, dy in ((cx, top - 2, cx, 2, 0, -1), (cx, bottom + 2, cx, 45, 0, 1),
                                   (left - 2, cy, 6, cy, -1, 0), (right + 2, cy, 89, cy, 1, 0)):
        p.line(x0, y0, x1, y1, BLUE)
        p.arrow_head(x1, y1, dx, dy, BLUE)
    p.save("column_section.bmp")


def wall_elevations():
    p = Picture(240, 180)
    base, height_line = 150, 50
    left, right = 40, 200
    # The base line and the height line of the storey, dashed.
    p.line(8, base, 232, base, BLACK, dash=4)
    p.line(8, height_line, 232, height_line, BLACK, dash=4)
    # The wall: bottom raised by LEFTELEV1 and RIGHTELEV1, top carried up by LEFTELEV2 and RIGHTELEV2.
    bottom_left, bottom_right = base - 24, base - 12
    top_left, top_right = height_line - 30, height_line - 16
    for y in range(min(top_left, top_right), max(bottom_left, bottom_right) + 1):
        for x in range(left + 1, right):
            share = (x - left) / (right - left)
            top = top_left + (top_right - top_left) * share
            bottom = bottom_left + (bottom_right - bottom_left) * share
            if top < y < bottom and (x + y) % 6 == 0:
                p.put(x, y, GREY)
    p.line(left, bottom_left, right, bottom_right)
    p.line(left, top_left, right, top_right)
    p.line(left, bottom_left, left, top_left)
    p.line(right, bottom_right, right, top_right)
    # The four offsets beside their fields: upper left, upper right, lower left, lower right.
    p.measure(left - 10, height_line, top_left)
    p.measure(right + 10, height_line, top_right)
    p.measure(left - 10, base, bottom_left)
    p.measure(right + 10, base, bottom_right)
    for x0, x1, y0, y1 in ((left - 14, left, top_left, top_left), (right, right + 14, top_right, top_right),
                           (left - 14, left, bottom_left, bottom_left),
                           (right, right + 14, bottom_right, bottom_right)):
        p.line(x0, y0, x1, y1, RED)
    p.save("wall_elevations.bmp")


column_section()
wall_elevations()
