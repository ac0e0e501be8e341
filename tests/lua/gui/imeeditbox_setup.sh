#!/bin/sh
# The modify script the test's IME edit box activates and the default control texture.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p script Texture
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/modify.lua
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
