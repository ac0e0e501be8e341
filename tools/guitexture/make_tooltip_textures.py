#!/usr/bin/env python3
"""Draws the tool tip's thirteen frame pieces and the four arrows of the "4outsideArrow"
highlight as RGBA PNG files: a light yellow text area inside a dark frame (the tip tints them
per state) and white arrows pointing at the highlighted control. Writes them under
content/Texture unless told another folder.

Usage: tools/guitexture/make_tooltip_textures.py [texture-folder]
"""
import os
import struct
import sys
import zlib

FILL = (255, 255, 225, 235)
FRAME = (64, 64, 64, 255)
CLEAR = (0, 0, 0, 0)
ARROW = (255, 255, 255, 255)
P = 8  # frame thickness

def frame_piece(w, h, edges):
    """A piece whose outer edges listed in edges ("l", "t", "r", "b") carry a 2-pixel line."""
    def paint(x, y):
        if ("l" in edges and x < 2) or ("r" in edges and x >= w - 2) or \
           ("t" in edges and y < 2) or ("b" in edges and y >= h - 2):
            return FRAME
        return FILL
    return w, h, paint


def arrow(direction, size=32):
    """A triangle drawn on the given side of the control, pointing at it."""
    def paint(x, y):
        # Distance from the tip along the pointing axis; the triangle widens away from it.
        if direction == "left":
            along, across = size - 1 - x, y
        elif direction == "right":
            along, across = x, y
        elif direction == "top":
            along, across = size - 1 - y, x
        else:
            along, across = y, x
        half = along / 2
        return ARROW if abs(across - (size - 1) / 2) <= half else CLEAR
    return size, size, paint


PIECES = {
    "tooltip_text.png": frame_piece(126, 40, ""),
    "tooltip_lt.png": frame_piece(P, P, "lt"),
    "tooltip_t.png": frame_piece(126, P, "t"),
    "tooltip_rt.png": frame_piece(P, P, "rt"),
    "tooltip_l.png": frame_piece(P, 40, "l"),
    "tooltip_r.png": frame_piece(P, 40, "r"),
    "tooltip_lb.png": frame_piece(P, P, "lb"),
    "tooltip_b.png": frame_piece(126, P, "b"),
    "tooltip_rb.png": frame_piece(P, P, "rb"),
    "tooltip_lindicator.png": frame_piece(49, 41, "ltb"),
    "tooltip_rindicator.png": frame_piece(49, 41, "rtb"),
    "tooltip_lfill.png": frame_piece(P, 41, "tb"),
    "tooltip_rfill.png": frame_piece(P, 41, "tb"),
}
ARROWS = {"welmui/common/highlight_4out_%s.png" % d: arrow(d)
          for d in ("left", "top", "right", "bottom")}


def png(width, height, paint):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *paint(x, y)) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Texture")
    for name, (w, h, paint) in list(PIECES.items()) + list(ARROWS.items()):
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, paint))


if __name__ == "__main__":
    main()
