#!/bin/sh
# The change script the test's edit box activates and the default control texture.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/change.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
