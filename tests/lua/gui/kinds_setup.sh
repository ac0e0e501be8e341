#!/bin/sh
# The script the test's button activates.
mkdir -p script
printf 'local function activate(intensity)\nend\nKRT.this(activate);\n' > script/click.lua
