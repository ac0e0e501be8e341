#!/bin/sh
# The default control texture the content carries (the button the shots show).
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p Texture
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
