#!/usr/bin/env python3
"""Draws the picture of the sheet border dialog as a 24-bit .bmp file (standard library only), 230 x 150 pixels.

resources/sheet_border.bmp (13303): a plan drawing (a grid of bays) inside the sheet's frame, with an arrow across
each margin from the drawing's extents to the frame, labelled SOL, SAĞ, ÜST and ALT, and the material note's line in
the frame's lower right corner.
"""
import os
import struct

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

pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]


def put(x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = colour


def line(x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def text(word, x, y, colour):
    for letter in word:
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    put(x + column, y + row, colour)
        x += 6


def arrow(x0, y0, x1, y1, colour):
    """A line with a head at both ends: the margin runs between the contour and the boundary."""
    line(x0, y0, x1, y1, colour)
    for (ax, ay, bx, by) in ((x0, y0, x1, y1), (x1, y1, x0, y0)):
        dx, dy = (bx > ax) - (bx < ax), (by > ay) - (by < ay)
        for k in range(1, 4):
            put(ax + dx * k - dy * k, ay + dy * k - dx * k, colour)
            put(ax + dx * k + dy * k, ay + dy * k + dx * k, colour)


# The boundary rectangle.
left, top, right, bottom = 20, 20, 209, 129
for x0, y0, x1, y1 in ((left, top, right, top), (right, top, right, bottom), (right, bottom, left, bottom),
                       (left, bottom, left, top)):
    line(x0, y0, x1, y1, BLUE)

# The drawing: a plan of two by three bays, its extents x 60..170 and y 50..100, and the note's line.
for x in (60, 97, 133, 170):
    line(x, 50, x, 100, BLACK)
for y in (50, 75, 100):
    line(60, y, 170, y, BLACK)
line(150, 123, 204, 123, GREY)
line(150, 125, 204, 125, GREY)

# Each margin from the contour's extreme point out to the rectangle, with its name beside it.
arrow(left, 68, 60, 68, RED)
text("SOL", 31, 58, RED)
arrow(170, 82, right, 82, RED)
text("SAĞ", 181, 72, RED)
arrow(95, top, 95, 50, RED)
text("ÜST", 100, 28, RED)
arrow(135, 100, 135, bottom, RED)
text("ALT", 140, 110, RED)

row_bytes = (WIDTH * 3 + 3) // 4 * 4
body = bytearray()
for y in range(HEIGHT - 1, -1, -1):
    row = bytearray()
    for r, g, b in pixels[y]:
        row += bytes((b, g, r))
    body += row + bytes(row_bytes - len(row))
header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(body), 2835, 2835, 0, 0)
path = os.path.join(os.path.dirname(__file__), "..", "resources", "sheet_border.bmp")
with open(path, "wb") as out:
    out.write(header + info + body)
