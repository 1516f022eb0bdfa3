#!/usr/bin/env python3
"""Draws velmo.ico, the program's icon: a red sun on black, 32x32 and 16x16, 32-bit colour.

Run it again only to change the icon; the build uses the .ico beside it."""
import struct
import sys


def image(size):
    """One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, then the AND mask (all opaque)."""
    centre = (size - 1) / 2.0
    radius = size * 0.34
    rows = []
    for y in range(size - 1, -1, -1):
        row = bytearray()
        for x in range(size):
            # Four samples a pixel smooth the edge of the disc.
            inside = sum(
                ((x + dx - centre) ** 2 + (y + dy - centre) ** 2) <= radius * radius
                for dx in (-0.25, 0.25)
                for dy in (-0.25, 0.25)
            ) / 4.0
            red = int(round(0xD8 * inside))
            green = int(round(0x20 * inside))
            row += bytes((green // 2, green, red, 0xFF))
        rows.append(bytes(row))
    mask_row = bytes(((size + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * size


def icon(sizes):
    images = [image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "velmo.ico"
    with open(target, "wb") as out:
        out.write(icon([32, 16]))
