#!/bin/sh
# The demo as a user sees it: tools/screenshot.sh runs it under Xvfb and grabs its window; the
# picture shows the sky's blue above, the stone floor, the sphere's magenta, the box's orange,
# the cylinder's green, a lamp's light ball, the player's red shirt at the centre and the demo
# world's grass, each in its region of the view; the flag on the flagpole shows its yellow in
# its region in two shots three quarters of a second apart, and waves between them or between
# the second and a third shot (its halves turn, so their shading changes).
# Usage: demo_screenshot_test.sh SOURCE_DIR BUILD_DIR WORKDIR
set -u
root="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/content" "$work/content"
shot="$work/shot.png"
later="$work/later.png"
last="$work/last.png"
VORN_SKIP_BUILD=1 VORN_BUILD_DIR="$build" VORN_CONTENT_DIR="$work/content" \
    "$root/tools/screenshot.sh" "$shot" 6 "$later" "$last" || exit 1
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
check sky 350 70 "b > 200 && b > r + 40"
check floor 480 230 "r > b + 20 && g > b + 8 && r > 110"
check sphere 100 230 "r > g + 60 && b > g + 40"
check box 260 170 "r > b + 50"
# The cylinder's upper half (it stands whole from the start) and the warm lamp's light ball.
check cylinder 410 80 "g > b + 40 && g > 120"
check lamp 160 90 "r > 200 && g > 180 && r > b + 40"
check player 512 380 "r > g + 60 && r > b + 60"
check ground 100 700 "g > r + 15 && g > b + 25 && r + g + b > 20"
# The flag's region: how many of its pixels are the flag's yellow in a picture.
flag_region="90x70+500+5"
flag_pixels() {
    convert "$1" -crop "$flag_region" +repage -fx '(r > 0.3 && g > 0.23 && b < 0.12) ? 1 : 0' \
        -format '%[fx:int(mean * w * h + 0.5)]' info:
}
for picture in "$shot" "$later"; do
    n="$(flag_pixels "$picture")"
    if [ "$n" -ge 300 ]; then
        echo "flag in $(basename "$picture"): $n yellow pixels"
    else
        echo "flag in $(basename "$picture"): only $n yellow pixels in $flag_region"
        status=1
    fi
done
# The flag's pose repeats with its wave, and a loaded machine's frames keep no steady pace, so
# two shots can catch one pose: it waves when either of two intervals changes it.
convert "$shot" -crop "$flag_region" +repage "$work/flag1.png"
convert "$later" -crop "$flag_region" +repage "$work/flag2.png"
convert "$last" -crop "$flag_region" +repage "$work/flag3.png"
moved="$(compare -metric AE -fuzz 3% "$work/flag1.png" "$work/flag2.png" null: 2>&1)"
moved2="$(compare -metric AE -fuzz 3% "$work/flag2.png" "$work/flag3.png" null: 2>&1)"
if [ "${moved%%.*}" -ge 100 ] 2>/dev/null || [ "${moved2%%.*}" -ge 100 ] 2>/dev/null; then
    echo "the flag waves: $moved, then $moved2 pixels changed between the shots"
else
    echo "the flag does not wave: $moved, then $moved2 pixels changed between the shots"
    status=1
fi
[ "$status" -eq 0 ] || {
    cp "$shot" "$work/failed.png"
    cp "$later" "$work/failed_later.png"
    cp "$last" "$work/failed_last.png"
}
exit "$status"
