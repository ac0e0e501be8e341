# The files NewEmptyWorld wrote, byte for byte where they are fixed.
set -e
test "$(stat -c %s _emptyworld/flat.raw)" = 66564
test "$(tr -d '\000' < _emptyworld/flat.raw | wc -c)" = 0
grep -qx 'TileSize = 500.000000' _emptyworld/_emptyworld.worldconfig.txt
test "$(wc -l < zero/zero.worldconfig.txt)" = 3
test -f zero/flat.txt && test -f zero/flat.raw
test -f worlds/demo/demo.worldconfig.txt
test ! -e nowhere
grep -q 'elev/_emptyworld_0_0.raw' _emptyworld/config/_emptyworld_0_0.config.txt
