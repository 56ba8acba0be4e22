#!/usr/bin/env python3
"""Draws the marker-style pictures of the section sheet's "Plan" page as 24-bit .bmp files (standard library only).

resources/section_ticks.bmp (13106), section_open_arrows.bmp (13107) and section_filled_arrows.bmp (13108),
48 x 20 pixels: a dashed section line across the picture whose two ends carry a tick, an open arrow or a filled
arrow pointing up, to the side the section is looked at from.
"""

from bmp24 import save_bmp24

WHITE, BLACK, BLUE = (255, 255, 255), (0, 0, 0), (0, 0, 160)
WIDTH, HEIGHT = 48, 20


class Picture:
    def __init__(self):
        self.pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def put(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def dashed(self, x0, x1, y, colour=BLACK):
        """Dashes of five pixels with gaps of three, as the HIDDEN line type shows in plans."""
        for x in range(x0, x1 + 1):
            if (x - x0) % 8 < 5:
                self.put(x, y, colour)

    def save(self, name):
        save_bmp24(name, self.pixels)


def marker_picture(style):
    """The line at y 15 from x 4 to 43; the end symbols stand above it, as the plan draws them on the viewing side."""
    picture = Picture()
    y, ends = 15, (4, 43)
    picture.dashed(ends[0], ends[1], y)
    size = 12  # the arrow size in pixels: from the line to the apex
    third = size // 3
    for end, x in enumerate(ends):
        if style == "ticks":
            picture.line(x, y - third, x, y - size, BLUE)
            continue
        # The arrow stands a third of its size inside the end.
        e = x + third if end == 0 else x - third
        base = y - third
        apex = y - size
        if style == "filled":
            for row in range(apex, base + 1):
                reach = round(third * (row - apex) / (base - apex))
                picture.line(e - reach, row, e + reach, row, BLUE)
        picture.line(e - third, base, e + third, base, BLUE)
        picture.line(e - third, base, e, apex, BLUE)
        picture.line(e + third, base, e, apex, BLUE)
    return picture


for name, style in (("section_ticks.bmp", "ticks"), ("section_open_arrows.bmp", "open"),
                    ("section_filled_arrows.bmp", "filled")):
    marker_picture(style).save(name)
