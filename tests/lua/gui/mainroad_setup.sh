#!/bin/sh
# The click script and the default control texture the content carries.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/click.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
