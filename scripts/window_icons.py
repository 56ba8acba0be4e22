#!/usr/bin/env python3
"""Draws the icons of the drawing windows as 16-colour .ico files (standard library only), 16 and 32 pixels.

resources/storey_plan.ico (1002, 2000): a storey plan, four columns joined by beams.
resources/free_drawing.ico (1004, 2001): a sheet with a drawn line and a corner folded down.
resources/base_storey.ico (2002): the storey plan standing on the ground.
resources/render_result.ico (1003): a rendered picture, a shaded block under a yellow sky light.
"""
import os
import struct

# The standard 16 colours, as the icon's palette: B black, R dark red, G dark green, Y dark yellow, N navy,
# M purple, T teal, s silver, g grey, r red, e green, y yellow, b blue, m magenta, c cyan, W white.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255),
]
CODES = "BRGYNMTsgreybmcW"

STOREY_PLAN = [
    "                ",
    " BBBB      BBBB ",
    " BBBBbbbbbbBBBB ",
    " BBBB      BBBB ",
    " BBBB      BBBB ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    " BBBB      BBBB ",
    " BBBB      BBBB ",
    " BBBBbbbbbbBBBB ",
    " BBBB      BBBB ",
    "                ",
]

FREE_DRAWING = [
    "  BBBBBBBBBB    ",
    "  BWWWWWWWWBB   ",
    "  BWWWWWWWWBWB  ",
    "  BWWWWWWWWBBBB ",
    "  BWWWWWWWWWWWB ",
    "  BWWWWWWWWWrWB ",
    "  BWWWWWWWWrWWB ",
    "  BWWWWWWWrWWWB ",
    "  BWWWWWWrWWWWB ",
    "  BWWWWWrWWWWWB ",
    "  BWWWWrWWWWWWB ",
    "  BWWWrWWWWWWWB ",
    "  BWWrWWWWWWWWB ",
    "  BWWWWWWWWWWWB ",
    "  BWWWWWWWWWWWB ",
    "  BBBBBBBBBBBBB ",
]

BASE_STOREY = [
    "                ",
    " BBBB      BBBB ",
    " BBBBbbbbbbBBBB ",
    " BBBB      BBBB ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    "  b          b  ",
    " BBBB      BBBB ",
    " BBBBbbbbbbBBBB ",
    " BBBB      BBBB ",
    "GGGGGGGGGGGGGGGG",
    "YGYGYGYGYGYGYGYG",
    "GYGYGYGYGYGYGYGY",
    "                ",
]

RENDER_RESULT = [
    " yy    BB       ",
    "yyyy BBccBB     ",
    "yyyBBccccccBB   ",
    " BBccccccccccBB ",
    " BbbccccccccNNB ",
    " BbbbbccccNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BbbbbbbBNNNNNB ",
    " BBbbbbbBNNNNBB ",
    "   BBbbbBNNBB   ",
    "  ggggBBBBgggg  ",
    "                ",
]


def image(rows, size):
    """The BITMAPINFOHEADER, palette, 4-bit colour rows and 1-bit mask of one image, scaled to the size."""
    scale = size // len(rows)
    pixels = [[rows[y // scale][x // scale] for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colour = b""
    mask = b""
    for row in reversed(pixels):  # bottom-up
        nibbles = [CODES.index(c) if c != " " else 0 for c in row]
        colour += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        bits = 0
        line = b""
        for i, c in enumerate(row):
            bits = (bits << 1) | (1 if c == " " else 0)
            if i % 8 == 7:
                line += bytes([bits])
                bits = 0
        line += b"\0" * ((4 - len(line) % 4) % 4)
        mask += line
    return header + palette + colour + mask


def icon_file(rows):
    images = [image(rows, 16), image(rows, 32)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for name, rows in (("storey_plan.ico", STOREY_PLAN), ("free_drawing.ico", FREE_DRAWING),
                       ("base_storey.ico", BASE_STOREY), ("render_result.ico", RENDER_RESULT)):
        assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
        with open(os.path.join(folder, name), "wb") as f:
            f.write(icon_file(rows))


if __name__ == "__main__":
    main()
