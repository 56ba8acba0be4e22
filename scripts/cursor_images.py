#!/usr/bin/env python3
"""Draws the program's own cursors as monochrome .cur files (standard library only).

resources/toolbar_remove.cur: the pointer shown while a toolbar button is dragged outside every bar, where dropping
it removes it: an arrow with a small button crossed out below its tip.
"""
import os
import struct

ARROW = [
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWBBBBB",
    "BWWBWWB",
    "BWB BWWB",
    "BB  BWWB",
    "B    BWWB",
    "     BWWB",
    "      BB",
]

# The crossed-out button below the arrow.
BUTTON = [
    "BBBBBBBBBBBBB",
    "BWWWWWWWWWWWB",
    "BWBWWWWWWWBWB",
    "BWWBWWWWWBWWB",
    "BWWWBWWWBWWWB",
    "BWWWWBWBWWWWB",
    "BWWWWWBWWWWWB",
    "BWWWWBWBWWWWB",
    "BWWWBWWWBWWWB",
    "BWWBWWWWWBWWB",
    "BWBWWWWWWWBWB",
    "BWWWWWWWWWWWB",
    "BBBBBBBBBBBBB",
]


def picture():
    size = 32
    pixels = [[" "] * size for _ in range(size)]
    for y, row in enumerate(ARROW):
        for x, c in enumerate(row):
            if c != " ":
                pixels[y][x] = c
    for y, row in enumerate(BUTTON):
        for x, c in enumerate(row):
            pixels[15 + y][10 + x] = c
    return pixels


def cursor_file(pixels, hot_x, hot_y):
    size = len(pixels)
    stride = size // 8
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bottom-up
        xor_bits = bytearray(stride)
        and_bits = bytearray(stride)
        for x, c in enumerate(row):
            bit = 0x80 >> (x % 8)
            if c == " ":
                and_bits[x // 8] |= bit  # transparent: screen kept
            elif c == "W":
                xor_bits[x // 8] |= bit
        xor_rows.append(bytes(xor_bits))
        and_rows.append(bytes(and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    path = os.path.join(root, "toolbar_remove.cur")
    data = cursor_file(picture(), 0, 0)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


if __name__ == "__main__":
    main()
