#!/usr/bin/env python3
"""Draws the engine's default cursor, a 32x32 arrow with its hot spot at (0, 0), and writes it
as resources/cursor/IDR_DEFAULT_CURSOR.png (embedded as ":IDR_DEFAULT_CURSOR").

Usage: tools/cursor/make_default_cursor.py [output.png]
"""
import os
import struct
import sys
import zlib

SIZE = 32
# B outline, W fill, S shadow, anything else transparent; row 0 is the top.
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
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB  BWWB",
    "BB   BWWB",
    "B     BWWB",
    "      BWWB",
    "       BB",
]
COLOURS = {
    "B": (0, 0, 0, 255),
    "W": (255, 255, 255, 255),
    "S": (0, 0, 0, 96),
}


def pixels():
    grid = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    # A soft shadow one pixel right and down of the outline, under the arrow itself.
    for y, row in enumerate(ARROW):
        for x, c in enumerate(row):
            if c in "BW" and x + 1 < SIZE and y + 1 < SIZE:
                grid[y + 1][x + 1] = COLOURS["S"]
    for y, row in enumerate(ARROW):
        for x, c in enumerate(row):
            if c in "BW":
                grid[y][x] = COLOURS[c]
    return grid


def png(grid):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in grid)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "resources", "cursor", "IDR_DEFAULT_CURSOR.png")
    with open(out, "wb") as f:
        f.write(png(pixels()))


if __name__ == "__main__":
    main()
