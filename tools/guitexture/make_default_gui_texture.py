#!/usr/bin/env python3
"""Draws the default control texture, a 512x512 A8R8G8B8 DDS file with plain regions where the
default controls take their artwork: the button at (136, 0)-(272, 54), the container at
(13, 124)-(241, 265), the scroll bar's track, arrows and thumb at (243, 123)-(286, 176), the
list box's selection at (17, 269)-(241, 287) and the slider's track and button, each a fill
inside a grey frame (the controls tint it per state); the rest is transparent. Writes content/Texture/dxutcontrols.dds unless told another file.

Usage: tools/guitexture/make_default_gui_texture.py [output.dds]
"""
import os
import struct
import sys

SIZE = 512
WHITE = 0xFFFFFFFF
FRAME = 0xFF808080
LIGHT = 0xFFD0D0D0
SELECTION = 0xFF3050A0
# (left, top, right, bottom, frame width, fill), drawn in order
REGIONS = [(136, 0, 272, 54, 2, WHITE), (13, 124, 241, 265, 2, WHITE),
           (243, 144, 265, 155, 0, LIGHT), (243, 124, 265, 144, 2, WHITE),
           (243, 155, 265, 176, 2, WHITE), (266, 123, 286, 167, 2, WHITE),
           (17, 269, 241, 287, 0, SELECTION), (1, 300, 280, 321, 2, LIGHT),
           (248, 55, 289, 96, 2, WHITE)]


def pixels():
    image = [0] * (SIZE * SIZE)
    for left, top, right, bottom, frame, fill in REGIONS:
        for y in range(top, bottom):
            for x in range(left, right):
                edge = (x < left + frame or x >= right - frame or y < top + frame
                        or y >= bottom - frame)
                image[y * SIZE + x] = FRAME if edge else fill
    return image


def dds(image):
    DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PITCH, DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x8, 0x1000
    DDPF_ALPHAPIXELS, DDPF_RGB = 0x1, 0x40
    DDSCAPS_TEXTURE = 0x1000
    flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT
    header = struct.pack("<4sIIIIIII44x", b"DDS ", 124, flags, SIZE, SIZE, SIZE * 4, 0, 1)
    pixel_format = struct.pack("<IIIIIIII", 32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 0xFF0000,
                               0xFF00, 0xFF, 0xFF000000)
    caps = struct.pack("<IIII4x", DDSCAPS_TEXTURE, 0, 0, 0)
    return header + pixel_format + caps + struct.pack("<%dI" % len(image), *image)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Texture",
                                                             "dxutcontrols.dds")
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    data = dds(pixels())
    assert len(data) == 128 + SIZE * SIZE * 4
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
