#!/usr/bin/env python3
"""Draws the pictures of two member settings sheets as 24-bit .bmp files (standard library only).

"Kolon Ayarları", page "Genel Ayarlar": resources/column_section.bmp (13004), 96 x 48 pixels, a hatched column
section with an arrow out of each face, towards the growth-limit check box on that side.
"Duvar Ayarları", page "İleri Ayarlar": resources/wall_elevations.bmp (13301), 240 x 180 pixels, a wall in
elevation between its base line and its height line (both dashed): its bottom edge raised above the base line at
the left and right ends, its top edge carried above the height line at both ends, each of the four offsets measured
in red beside the field that holds it.
"Sürekli Temel Ayarları", page "Genel Ayarlar": resources/foundation_section.bmp (13005), 195 x 129 pixels, the
section of a strip foundation seen along it: the stem on its two flanges, each flange H1 high at its edge and H2 at
the stem, the left one "Üst" and the right one "Alt" as a foundation drawn from left to right has them. Every size
a field of the page holds is measured in red and named: H1 and H2 on each flange, the flange widths ÜST and ALT, the
stem's KALINLIK and the whole YÜKSEKLİK.
"""

from bmp24 import save_bmp24

WHITE, BLACK, GREY, RED, BLUE = (255, 255, 255), (0, 0, 0), (160, 160, 160), (200, 0, 0), (0, 0, 160)
LIGHT = (224, 224, 224)

# 5 x 7 letters and digits; the dotted capitals carry their marks in their first row.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "İ": ["00100", "00000", "01110", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "Ü": ["01010", "00000", "10001", "10001", "10001", "10001", "01110"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
}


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

    def text(self, word, x, y, colour=RED):
        """The word from its top left corner, letters 6 pixels apart."""
        for letter in word:
            for row, bits in enumerate(GLYPHS[letter]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.put(x + column, y + row, colour)
            x += 6

    def column_text(self, word, x, y, colour=RED):
        """The word read downwards, a letter under the other, 9 pixels apart."""
        for letter in word:
            self.text(letter, x, y, colour)
            y += 9

    def across(self, x0, x1, y):
        """A red horizontal measure from x0 to x1 with a head at each end."""
        self.line(x0, y, x1, y, RED)
        self.arrow_head(x0, y, -1, 0, RED)
        self.arrow_head(x1, y, 1, 0, RED)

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


def foundation_section():
    p = Picture(195, 129)
    bottom, top = 100, 26
    left, stem_left, stem_right, right = 34, 82, 112, 160
    edge, at_stem = bottom - 20, bottom - 30  # the flanges' tops: H1 at their edges, H2 at the stem
    outline = [(left, bottom), (left, edge), (stem_left, at_stem), (stem_left, top), (stem_right, top),
               (stem_right, at_stem), (right, edge), (right, bottom)]
    # The section filled light, its outline over it.
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if stem_left <= x <= stem_right:
                inside = True
            else:
                share = (x - left) / (stem_left - left) if x < stem_left else (right - x) / (right - stem_right)
                inside = y >= edge + (at_stem - edge) * share
            if inside:
                p.put(x, y, LIGHT)
    for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
        p.line(x0, y0, x1, y1)
    # H1 at each flange's edge, H2 at the stem, named inside the flange beside their measures.
    p.measure(left + 3, bottom, edge)
    p.text("H1", left + 7, 86)
    p.measure(stem_left - 3, bottom, at_stem)
    p.text("H2", stem_left - 16, 82)
    p.measure(right - 3, bottom, edge)
    p.text("H1", right - 18, 86)
    p.measure(stem_right + 3, bottom, at_stem)
    p.text("H2", stem_right + 6, 82)
    # The flange widths under the section, the stem's over it.
    p.across(left, stem_left, bottom + 8)
    p.text("ÜST", (left + stem_left) // 2 - 8, bottom + 13)
    p.across(stem_right, right, bottom + 8)
    p.text("ALT", (stem_right + right) // 2 - 8, bottom + 13)
    p.across(stem_left, stem_right, top - 10)
    p.text("KALINLIK", (stem_left + stem_right) // 2 - 23, top - 21)
    # The whole height beside it, from the stem's top to the base.
    p.line(stem_right + 2, top, 182, top, BLACK, dash=2)
    p.line(right + 2, bottom, 182, bottom, BLACK, dash=2)
    p.measure(180, top, bottom)
    p.column_text("YÜKSEKLİK", 186, top + 1)
    p.save("foundation_section.bmp")


column_section()
wall_elevations()
foundation_section()
