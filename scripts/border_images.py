#!/usr/bin/env python3
"""Draws the pictures of the two border dialogs as 24-bit .bmp files (standard library only), 230 x 150 pixels each.

Both show a drawing inside a blue frame with a red arrow across each margin from the drawing's extreme point to the
frame, labelled SOL, SAĞ, ÜST and ALT:
- resources/axis_border.bmp (13302), the axis boundary: an irregular building contour;
- resources/sheet_border.bmp (13303), the sheet border: a plan drawing (a grid of bays) and the material note's line
  in the frame's lower right corner.
"""

from bmp24 import save_bmp24

WIDTH, HEIGHT = 230, 150
WHITE, BLACK, BLUE, RED, GREY = (255, 255, 255), (0, 0, 0), (0, 0, 160), (200, 0, 0), (192, 192, 192)

# 5 x 7 letters; "G" with a breve and "U" with dots take two extra rows above.
GLYPHS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "Ğ": ["10001", "01110", "01111", "10000", "10111", "10001", "01111"],
    "Ü": ["01010", "00000", "10001", "10001", "10001", "10001", "01110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
}

# The frame; every drawing's extremes are x 60..170 and y 50..100.
LEFT, TOP, RIGHT, BOTTOM = 20, 20, 209, 129


class Picture:
    def __init__(self):
        self.pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def put(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def text(self, word, x, y, colour):
        for letter in word:
            for row, bits in enumerate(GLYPHS[letter]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.put(x + column, y + row, colour)
            x += 6

    def arrow(self, x0, y0, x1, y1, colour):
        """A line with a head at both ends: the margin runs between the drawing and the frame."""
        self.line(x0, y0, x1, y1, colour)
        for (ax, ay, bx, by) in ((x0, y0, x1, y1), (x1, y1, x0, y0)):
            dx, dy = (bx > ax) - (bx < ax), (by > ay) - (by < ay)
            for k in range(1, 4):
                self.put(ax + dx * k - dy * k, ay + dy * k - dx * k, colour)
                self.put(ax + dx * k + dy * k, ay + dy * k + dx * k, colour)

    def save(self, name):
        save_bmp24(name, self.pixels)


def margins(draw_contents):
    """The frame, the contents, then each margin's arrow with its name beside it."""
    picture = Picture()
    for x0, y0, x1, y1 in ((LEFT, TOP, RIGHT, TOP), (RIGHT, TOP, RIGHT, BOTTOM), (RIGHT, BOTTOM, LEFT, BOTTOM),
                           (LEFT, BOTTOM, LEFT, TOP)):
        picture.line(x0, y0, x1, y1, BLUE)
    draw_contents(picture)
    picture.arrow(LEFT, 68, 60, 68, RED)
    picture.text("SOL", 31, 58, RED)
    picture.arrow(170, 82, RIGHT, 82, RED)
    picture.text("SAĞ", 181, 72, RED)
    picture.arrow(95, TOP, 95, 50, RED)
    picture.text("ÜST", 100, 28, RED)
    picture.arrow(135, 100, 135, BOTTOM, RED)
    picture.text("ALT", 140, 110, RED)
    return picture


def building_contour(picture):
    """An L with a notch."""
    contour = [(60, 50), (130, 50), (130, 65), (170, 65), (170, 100), (100, 100), (100, 85), (60, 85)]
    for i, (x0, y0) in enumerate(contour):
        x1, y1 = contour[(i + 1) % len(contour)]
        picture.line(x0, y0, x1, y1, BLACK)


def plan_and_note(picture):
    """A plan of two by three bays, and the note's line."""
    for x in (60, 97, 133, 170):
        picture.line(x, 50, x, 100, BLACK)
    for y in (50, 75, 100):
        picture.line(60, y, 170, y, BLACK)
    picture.line(150, 123, 204, 123, GREY)
    picture.line(150, 125, 204, 125, GREY)


margins(building_contour).save("axis_border.bmp")
margins(plan_and_note).save("sheet_border.bmp")
