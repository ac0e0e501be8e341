# The shots of the main-road tests: each "road-shot NAME X0 Y0 X1 Y1" line names a shot (NAME.png,
# or for "F11" the engine's newest F11 shot) in which the character differs from the clear
# colour (the bottom-right pixel) inside that rectangle and nowhere else, the button's
# rectangle (and 8 pixels of JPEG ringing about it) aside.
set -u
grep -aq '^road-shot ' log.txt || { echo "no shot named in the log"; exit 1; }
grep -a '^road-shot ' log.txt | tr -d '\r' | while read -r _ name x0 y0 x1 y1; do
    file="$name.png"
    [ "$name" = F11 ] && file="Screen Shots/$(ls -t "Screen Shots" | grep '^vornengine_.*\.jpg$' | head -1)"
    counts="$(convert "$file" -depth 8 txt:- | awk -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" '
        NR == 1 { next }
        {
            split($1, p, "[,:]"); x = p[1]; y = p[2]
            gsub(/[()]/, "", $2); split($2, c, ",")
            pixels[x "," y] = c[1] " " c[2] " " c[3]
            if (x > w) w = x; if (y > h) h = y
        }
        END {
            split(pixels[w "," h], bg, " ")
            for (key in pixels) {
                split(key, p, ","); split(pixels[key], c, " ")
                d = (c[1] > bg[1] ? c[1] - bg[1] : bg[1] - c[1]) + (c[2] > bg[2] ? c[2] - bg[2] : bg[2] - c[2]) + (c[3] > bg[3] ? c[3] - bg[3] : bg[3] - c[3])
                if (d <= 40 || (p[1] >= 10 && p[1] <= 150 && p[2] >= 190 && p[2] <= 250)) continue
                if (p[1] >= x0 && p[1] <= x1 && p[2] >= y0 && p[2] <= y1) inside++; else outside++
            }
            print inside + 0, outside + 0
        }')"
    set -- $counts
    echo "$name: $1 pixels of the character inside ($x0, $y0)-($x1, $y1), $2 outside"
    if [ "$1" -lt 20 ] || [ "$2" -ne 0 ]; then
        echo "$name: the character is not drawn where its projection says"
        exit 1
    fi
done || exit 1
