#!/bin/sh
# The scripts the test's controls activate, the default control texture and the tool tip's
# frame pieces the content carries.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/click.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" "$here/../../../content/Texture/"tooltip_*.png Texture/
