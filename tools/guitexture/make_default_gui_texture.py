#!/usr/bin/env python3
"""Draws the default control texture, a 512x512 A8R8G8B8 DDS file with plain regions where the
default controls take their backgrounds: the button at (136, 0)-(272, 54) and the container at
(13, 124)-(241, 265), each white inside a grey frame (the controls tint it per state); the rest
is transparent. Writes content/Texture/dxutcontrols.dds unless told another file.

Usage: tools/guitexture/make_default_gui_texture.py [output.dds]
"""
import os
import struct
import sys

SIZE = 512
# (left, top, right, bottom, frame width)
REGIONS = [(136, 0, 272, 54, 2), (13, 124, 241, 265, 2)]
WHITE = 0xFFFFFFFF
FRAME = 0xFF808080


def pixels():
    image = [0] * (SIZE * SIZE)
    for left, top, right, bottom, frame in REGIONS:
        for y in range(top, bottom):
            for x in range(left, right):
                edge = (x < left + frame or x >= right - frame or y < top + frame
                        or y >= bottom - frame)
                image[y * SIZE + x] = FRAME if edge else WHITE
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
