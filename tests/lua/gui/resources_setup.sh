#!/bin/sh
# The default control texture the content carries and a script for activated events.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/click.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
cp Texture/dxutcontrols.dds Texture/other.dds
