#!/usr/bin/env python3
"""Draws velmo.ico, the program's icon: a red sun on black, 32-bit colour, at 16, 32 and 48
pixels as bitmaps and at 256 pixels as PNG (as Windows stores its large icons), so that it stays
sharp in the Screen Saver settings at 125 to 200 % scaling.

Run it again only to change the icon; the build uses the .ico beside it."""
import struct
import sys
import zlib

SIZES = (256, 48, 32, 16)
PNG_FROM = 256  # images of this size and larger are stored as PNG


def pixels(size):
    """The image's rows from the top, each pixel (red, green, blue, alpha)."""
    centre = (size - 1) / 2.0
    radius = size * 0.34
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Four samples a pixel smooth the edge of the disc.
            inside = sum(
                ((x + dx - centre) ** 2 + (y + dy - centre) ** 2) <= radius * radius
                for dx in (-0.25, 0.25)
                for dy in (-0.25, 0.25)
            ) / 4.0
            red = int(round(0xD8 * inside))
            green = int(round(0x20 * inside))
            row.append((red, green, green // 2, 0xFF))
        rows.append(row)
    return rows


def bitmap_image(size):
    """BITMAPINFOHEADER (twice the height: colour, then mask), bottom-up BGRA rows, then the AND
    mask (all opaque)."""
    rows = [bytes(b for red, green, blue, alpha in row for b in (blue, green, red, alpha))
            for row in reversed(pixels(size))]
    mask_row = bytes(((size + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * size


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(size):
    """A PNG file: 8-bit RGBA, each row with filter type 0."""
    raw = b"".join(b"\0" + bytes(b for pixel in row for b in pixel) for row in pixels(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9)) +
            png_chunk(b"IEND", b""))


def icon(sizes):
    images = [png_image(size) if size >= PNG_FROM else bitmap_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        # A width and height of 0 stand for 256.
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "velmo.ico"
    with open(target, "wb") as out:
        out.write(icon(SIZES))
