# After offscreen_test.lua: refused portraits were written nowhere.
set -e
test ! -e ../offscreen_refused.png
test ! -e /tmp/offscreen_refused.png
