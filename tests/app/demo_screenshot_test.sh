#!/bin/sh
# The demo as a user sees it: tools/screenshot.sh runs it under Xvfb and grabs its window; the
# picture shows the sky's blue above, the stone floor, the sphere's magenta, the box's orange,
# the cylinder's green, a lamp's light ball, the player's red shirt at the centre and the demo
# world's grass, each in its region of the view; the flag on the flagpole shows its yellow in
# its region in five shots spread over two seconds, and waves between some two of them (its
# halves turn, so their shading changes).
# Usage: demo_screenshot_test.sh SOURCE_DIR BUILD_DIR WORKDIR
set -u
root="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/content" "$work/content"
shot="$work/shot.png"
shots="$shot $work/later1.png $work/later2.png $work/later3.png $work/later4.png"
# shellcheck disable=SC2086
VORN_SKIP_BUILD=1 VORN_BUILD_DIR="$build" VORN_CONTENT_DIR="$work/content" \
    "$root/tools/screenshot.sh" "$shot" 6 ${shots#"$shot "} || exit 1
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
# The cylinder's upper half (it stands whole from the start) and the warm lamp's light ball.
check cylinder 410 80 "g > b + 40 && g > 120"
check lamp 160 90 "r > 200 && g > 180 && r > b + 40"
check player 512 380 "r > g + 60 && r > b + 60"
check ground 100 700 "g > r + 15 && g > b + 25 && r + g + b > 20"
# count NAME PICTURE REGION MINIMUM FX: the pixels of REGION for which the ImageMagick FX test
# holds, at least MINIMUM of them.
count() {
    n="$(convert "$2" -crop "$3" +repage -fx "$5 ? 1 : 0" -format '%[fx:int(mean * w * h + 0.5)]' \
        info:)"
    if [ "$n" -ge "$4" ]; then
        echo "$1 in $(basename "$2") ($3): $n pixels"
    else
        echo "$1 in $(basename "$2") ($3): only $n pixels, not $4"
        status=1
    fi
}
# The box turns at every tick, so floor shows through any one spot: its orange is counted over
# the region it turns in.
count box "$shot" 170x140+195+95 1500 "r > 0.6 && r > g + 0.2 && r > b + 0.45"
# The flag's region, its yellow in every shot (edge on in its wave it is a narrow strip).
flag_region="90x70+500+5"
for picture in $shots; do
    count flag "$picture" "$flag_region" 100 "r > 0.3 && g > 0.23 && b < 0.12"
done
# The flag's wave advances a fixed step with each drawn frame, and a loaded machine draws few
# of them at no steady pace, so two shots can catch one pose: it waves when some two of the
# shots differ.
moves=""
waves=0
i=0
for a in $shots; do
    i=$((i + 1))
    convert "$a" -crop "$flag_region" +repage "$work/flag$i.png"
done
for a in $(seq "$i"); do
    for b in $(seq "$((a + 1))" "$i"); do
        m="$(compare -metric AE -fuzz 3% "$work/flag$a.png" "$work/flag$b.png" null: 2>&1)"
        moves="$moves $a-$b:$m"
        [ "${m%%.*}" -ge 100 ] 2>/dev/null && waves=1
    done
done
if [ "$waves" -eq 1 ]; then
    echo "the flag waves; pixels changed between shots:$moves"
else
    echo "the flag does not wave; pixels changed between shots:$moves"
    status=1
fi
[ "$status" -eq 0 ] || for picture in $shots; do cp "$picture" "$work/failed_$(basename "$picture")"; done
exit "$status"
