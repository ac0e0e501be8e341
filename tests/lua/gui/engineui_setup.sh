#!/bin/sh
# The click script, the default control texture the content carries and a readme.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/click.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
printf 'Vorn demo readme, first line\r\nThe second line.\r\n' > readme.txt
