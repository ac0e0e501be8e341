#!/bin/sh
# The default control texture the content carries and an 8x8 opaque white cursor image.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p Texture
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
python3 - <<'PY'
import struct
header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 8, 8, 32, 0x28)
with open("Texture/white.tga", "wb") as f:
    f.write(header + b"\xff\xff\xff\xff" * 64)
PY
