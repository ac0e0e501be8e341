# After offscreen_gl_test.lua: portrait.png is a 512 x 512 PNG, shots/small.png 128 x 128, and
# no file kept the .bmp name.
set -e
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4, $7 * 256 + $8}'; }
test "$(head -c 8 portrait.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
test "$(size portrait.png)" = "512 512"
test "$(size shots/small.png)" = "128 128"
test ! -e portrait.bmp
