#!/bin/sh
# The demo as a user sees it: tools/screenshot.sh runs it under Xvfb and grabs its window; the
# picture shows the sky's blue above, the stone floor, the sphere's magenta, the box's orange,
# the player's red shirt at the centre and the demo world's grass, each in its region of the
# view.
# Usage: demo_screenshot_test.sh SOURCE_DIR BUILD_DIR WORKDIR
set -u
root="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/content" "$work/content"
shot="$work/shot.png"
VORN_SKIP_BUILD=1 VORN_BUILD_DIR="$build" VORN_CONTENT_DIR="$work/content" \
    "$root/tools/screenshot.sh" "$shot" 6 || exit 1
# The mean colour of a 9x9 square centred on x, y of the 1024x768 view, as "r g b".
colour() {
    convert "$shot" -crop "9x9+$(($1 - 4))+$(($2 - 4))" +repage -scale '1x1!' \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}
status=0
# check NAME X Y CONDITION: CONDITION is an awk test over r, g and b.
check() {
    c="$(colour "$2" "$3")"
    if echo "$c" | awk "{ r = \$1; g = \$2; b = \$3; exit !($4) }"; then
        echo "$1 at ($2, $3): $c"
    else
        echo "$1 at ($2, $3) is $c, not $4"
        status=1
    fi
}
check sky 150 30 "b > 200 && b > r + 40"
check floor 480 230 "r > b + 20 && g > b + 8 && r > 110"
check sphere 100 230 "r > g + 60 && b > g + 40"
check box 260 170 "r > b + 50"
check player 512 380 "r > g + 60 && r > b + 60"
check ground 100 700 "g > r + 15 && g > b + 25 && r + g + b > 20"
[ "$status" -eq 0 ] || cp "$shot" "$work/failed.png"
exit "$status"
