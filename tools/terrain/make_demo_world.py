#!/usr/bin/env python3
"""Writes the demo world into CONTENT/demo (build time; nothing of it is committed).

    make_demo_world.py CONTENT

A 3x3 lattice of 256-unit tiles: a flat green at height 22 within 230 of (150, 150) with the
village round (190, 130), hills beyond it rising to a rim at the far edges, and a basin round
(250, 250) that the ocean at level 20 fills as a lake (its level just under the green's, so
that the water shows from the green), and a pond that it fills before the player. Each tile
has its own main texture coloured by its ground, and detail layers: sand on the shores and
grass on the village green.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sample_world import TILE, TILE_SETTINGS, N, png, raw, write  # noqa: E402

TILES = 3
GREEN = (150.0, 150.0)
VILLAGE = (190.0, 130.0)
LAKE = (250.0, 250.0)
POND = (132.0, 128.0)     # a pond in the start view, between the flagpole and the village
CELLS = 8                 # detail cells along a tile side
MASK_SIDE = 256           # mask bytes along a cell side
MASK_SAMPLES = 32         # mask values computed along a cell side (then widened)
TEXTURE = 128             # main texture side
WATER = 20.0              # the lake's level


def smoothstep(a, b, v):
    t = min(1.0, max(0.0, (v - a) / (b - a)))
    return t * t * (3 - 2 * t)


def village_distance(x, z):
    return math.hypot(x - VILLAGE[0], z - VILLAGE[1])


def green_distance(x, z):
    return math.hypot(x - GREEN[0], z - GREEN[1])


def height(x, z):
    """Flat at 22 on the green, hills beyond, a rim at the edges, the basin."""
    hills = (8.0 * math.sin(x / 47.0) * math.cos(z / 61.0) + 5.0 * math.sin((x - z) / 83.0) +
             3.0 * math.cos(x / 29.0 + z / 37.0))
    rim = 30.0 * smoothstep(600.0, 768.0, max(x, z))
    h = 22.0 + smoothstep(230.0, 300.0, green_distance(x, z)) * (hills + rim)
    # The pond: flat and deep enough that the waves' troughs keep it full, its shore steep.
    h -= 10.0 * (1 - smoothstep(11.0, 19.0, math.hypot(x - POND[0], z - POND[1])))
    d2 = (x - LAKE[0]) ** 2 + (z - LAKE[1]) ** 2
    if d2 >= 180.0 ** 2:
        return h  # exactly flat on the green
    return h - 62.0 * math.exp(-d2 / (2 * 45.0 ** 2)) * (1 - smoothstep(150.0, 180.0, math.sqrt(d2)))


def ground_colour(x, z):
    h = height(x, z)
    grain = 0.5 + 0.5 * math.sin(x * 0.9 + math.sin(z * 0.7) * 3.0)
    if h < WATER - 0.5:
        c = (92, 82, 58)
    elif h < WATER + 1.5:
        c = (196, 180, 128)
    elif h > 36.0:
        c = (118, 116, 96)
    else:
        c = (70, 128, 52) if green_distance(x, z) > 230 else (84, 140, 60)
    return bytes(max(0, min(255, int(v * (0.9 + 0.2 * grain)))) for v in c)


def i32(v):
    return v.to_bytes(4, "little", signed=True)


def sand(x, z):
    return max(0.0, min(1.0, (WATER + 1.8 - height(x, z)) / 1.5))


def grass(x, z):
    fade = 1.0 - smoothstep(70.0, 110.0, village_distance(x, z))
    return fade * (0.6 + 0.4 * math.sin(x / 3.0) * math.sin(z / 4.0))


def cell_mask(x0, z0, weight):
    """A cell's raw mask (MASK_SIDE^2 bytes), or None when the weight is nil over it."""
    step = TILE / CELLS / MASK_SAMPLES
    rows = []
    any_set = False
    for r in range(MASK_SAMPLES):
        row = bytes(int(255 * weight(x0 + (c + 0.5) * step, z0 + (r + 0.5) * step))
                    for c in range(MASK_SAMPLES))
        any_set = any_set or any(row)
        wide = b"".join(bytes([v]) * (MASK_SIDE // MASK_SAMPLES) for v in row)
        rows.append(wide * (MASK_SIDE // MASK_SAMPLES))
    return b"".join(rows) if any_set else None


def tile_mask(i, j, textures):
    """The tile's detail layers: each cell lists its base (none) and the layers it shows."""
    out = i32(len(textures)) + b"".join(i32(len(t)) + t.encode() for t in textures)
    out += i32(CELLS * CELLS)
    cell = TILE / CELLS
    for r in range(CELLS):
        for c in range(CELLS):
            x0, z0 = TILE * i + c * cell, TILE * j + r * cell
            layers = []
            for index, weight in enumerate((sand, grass)):
                mask = cell_mask(x0, z0, weight)
                if mask is not None:
                    layers.append(i32(index) + mask)
            out += i32(len(layers) + 1) + i32(-256) + b"".join(layers)
    return out


def tile_config(name):
    return ("-- demo tile\n"
            "Heightmapfile = demo/elev/%s.raw\n"
            "MainTextureFile = demo/texture/%s.main.png\n"
            "CommonTextureFile = demo/texture/common.png\n" % (name, name) + TILE_SETTINGS +
            "NumOfDetailTextures = 2\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.join(sys.argv[1], "demo")
    textures = ["demo/texture/sand.png", "demo/texture/grass.png"]
    world = ["-- the demo world", "type = lattice", "TileSize = 256.000000"]
    for i in range(TILES):
        for j in range(TILES):
            name = "demo_%d_%d" % (i, j)
            world.append("(%d,%d) = demo/config/%s.config.txt" % (i, j, name))
            values = [height(TILE * i + 2.0 * c, TILE * j + 2.0 * r)
                      for r in range(N) for c in range(N)]
            write("%s/elev/%s.raw" % (out, name), raw(values))
            write("%s/config/%s.config.txt" % (out, name), tile_config(name))
            write("%s/config/%s.mask" % (out, name), tile_mask(i, j, textures))
            step = TILE / TEXTURE
            rows = [b"".join(ground_colour(TILE * i + (c + 0.5) * step, TILE * j + (r + 0.5) * step)
                             for c in range(TEXTURE)) for r in range(TEXTURE)]
            write("%s/texture/%s.main.png" % (out, name), png(TEXTURE, TEXTURE, rows))
    write("%s/demo.worldconfig.txt" % out, "\n".join(world) + "\n")
    write("%s/texture/common.png" % out,
          png(64, 64, [bytes(v for x in range(64) for v in (120 + (x * y) % 24, 128, 110))
                       for y in range(64)]))
    write("%s/texture/sand.png" % out,
          png(32, 32, [bytes(v for x in range(32) for v in
                             (205 + (x * 7 + y * 3) % 20, 188 + (x * 5 + y) % 16, 140))
                       for y in range(32)]))
    write("%s/texture/grass.png" % out,
          png(32, 32, [bytes(v for x in range(32) for v in
                             (60 + (x * 11 + y * 5) % 30, 120 + (x * 3 + y * 13) % 50, 40))
                       for y in range(32)]))


if __name__ == "__main__":
    main()
