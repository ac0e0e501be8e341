#!/bin/sh
# The running demo shot with the engine's own screen-shot key (F11, pressed in its window under
# Xvfb through the X server): the shot holds the sky in its top rows, the grass in its
# bottom rows and a character near its centre.
# Usage: demo_keyshot_test.sh SOURCE_DIR BUILD_DIR WORKDIR
set -u
work="$3"
shot="$work/shot.png"
rm -rf "$work" && mkdir -p "$work" && cp -r "$2/content" "$work/content" || exit 1
rm -rf "$work/content/Screen Shots" # only this run's shots
VORN_SHOT_KEY=F11 VORN_SKIP_BUILD=1 VORN_BUILD_DIR="$2" VORN_CONTENT_DIR="$work/content" \
    "$1/tools/screenshot.sh" "$shot" 6 || exit 1
status=0
# check NAME WxH+X+Y CONDITION: the mean colour of that region, CONDITION an awk test over r,
# g and b.
check() {
    c="$(convert "$shot" -crop "$2" +repage -scale '1x1!' \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)"
    if echo "$c" | awk "{ r = \$1; g = \$2; b = \$3; exit !($3) }"; then
        echo "$1 ($2): $c"
    else
        echo "$1 ($2) is $c, not $3"
        status=1
    fi
}
check "sky in the top rows" 1024x8+0+0 "b > 200 && b > r + 40"
check "grass in the bottom rows" 660x24+0+744 "g > r + 10 && g > b + 20"
# A character near the centre: pixels of the walkers' shirt colours (red, yellow or blue, as
# the generator dyes them) in the middle of the view.
centre="240x240+392+264"
shirts="$(convert "$shot" -crop "$centre" +repage -fx '((r > g + 0.25 && r > b + 0.25) ||
    (r > 0.45 && g > 0.35 && b < g * 0.45 && r - g < 0.25) || (b > r + 0.25 && b > g + 0.15)) ? 1 : 0' \
    -format '%[fx:int(mean * w * h + 0.5)]' info:)"
if [ "$shirts" -ge 40 ]; then
    echo "a character near the centre ($centre): $shirts pixels of its shirt"
else
    echo "no character near the centre ($centre): $shirts pixels of a shirt's colour"
    status=1
fi
[ "$status" -eq 0 ] || cp "$shot" "$work/failed.png"
exit "$status"
