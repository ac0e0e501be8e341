#!/bin/sh
# The demo as a user sees it: tools/screenshot.sh runs it under Xvfb and grabs its window; the
# picture shows the sky's blue above, the stone floor, the sphere's magenta, the box's orange,
# the cylinder's green, a lamp's light ball and the sample world's ground, each in its region
# of the view.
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
check sky 150 60 "b > 200 && b > r + 40"
check floor 650 430 "r > b + 20 && g > b + 8 && r > 110"
check sphere 448 470 "r > g + 60 && b > g + 40"
check box 505 390 "r > b + 50"
# The cylinder's upper half (it stands whole from the start) and the cool lamp's light ball.
check cylinder 590 300 "g > b + 40 && g > 120"
check lamp 629 318 "r > 200 && g > 180"
check ground 100 700 "b < 90 && r + g + b > 20"
[ "$status" -eq 0 ] || cp "$shot" "$work/failed.png"
exit "$status"
