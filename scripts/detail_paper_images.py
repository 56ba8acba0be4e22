#!/usr/bin/env python3
"""Draws the two orientation pictures of the detail-drawing settings as 24-bit .bmp files (standard library only).

resources/detail_portrait.bmp (13112): a sheet standing upright, 24 x 32 pixels.
resources/detail_landscape.bmp (13113): the same sheet lying on its long side, 32 x 24 pixels.
Each is a white sheet with a black edge and a few grey lines of drawing, with its title block in the lower right
corner, on the grey of the dialog's face.
"""

from bmp24 import save_bmp24

FACE, WHITE, BLACK, GREY = (192, 192, 192), (255, 255, 255), (0, 0, 0), (128, 128, 128)


def sheet(width, height):
    pixels = [[FACE] * width for _ in range(height)]
    left, top, right, bottom = 2, 2, width - 3, height - 3
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y in (top, bottom)
            pixels[y][x] = BLACK if edge else WHITE
    # Lines of drawing every third row, kept clear of the title block.
    for y in range(top + 3, bottom - 5, 3):
        for x in range(left + 3, right - 2):
            pixels[y][x] = GREY
    # The title block.
    for y in range(bottom - 4, bottom):
        for x in range(right - 8, right):
            if y == bottom - 4 or x == right - 8:
                pixels[y][x] = BLACK
    return pixels


save_bmp24("detail_portrait.bmp", sheet(24, 32))
save_bmp24("detail_landscape.bmp", sheet(32, 24))
