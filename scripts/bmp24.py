"""Writes a picture, rows of (r, g, b) from the top, as a 24-bit bottom-up .bmp file under resources/."""
import os
import struct


def save_bmp24(name, pixels):
    height, width = len(pixels), len(pixels[0])
    row_bytes = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        body += row + bytes(row_bytes - len(row))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    path = os.path.join(os.path.dirname(__file__), "..", "resources", name)
    with open(path, "wb") as out:
        out.write(header + info + body)
