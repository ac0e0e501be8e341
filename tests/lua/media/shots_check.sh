#!/bin/sh
# The files of shots_test.lua: F11 shots of 1020 x 764 (the 1022 x 767 window rounded down to
# multiples of 4) named vornengine_NNN_<stamp>.jpg, numbered from 001 within each second and
# holding the frame's pixels; a PNG named x.jpeg; a 64 x 32 resize; the movie by ffprobe.
set -u
fail() { echo "$*"; exit 1; }
shots=$(ls "Screen Shots" | grep -E '^vornengine_[0-9]{3}_[0-9]+\.jpg$' | sort)
[ "$(echo "$shots" | wc -l)" -eq 3 ] || fail "three F11 shots expected: $shots"
for stamp in $(echo "$shots" | sed -E 's/^vornengine_[0-9]{3}_([0-9]+)\.jpg$/\1/' | sort -u); do
    counters=$(echo "$shots" | grep "_${stamp}\.jpg$" | sed -E 's/^vornengine_([0-9]{3})_.*/\1/' | tr '\n' ' ')
    case "$counters" in
        "001 "|"001 002 "|"001 002 003 ") ;;
        *) fail "counters of stamp $stamp: $counters" ;;
    esac
done
echo "$shots" | grep -q '^vornengine_002_' || fail "no two shots within a second: $shots"
first="Screen Shots/$(echo "$shots" | head -1)"
[ "$(identify -format '%m %w %h' "$first")" = "JPEG 1020 764" ] || fail "size: $(identify "$first")"
# Each noted back-buffer pixel is in the shot, within JPEG's error.
grep -a '^shot-pixel ' log.txt | tr -d '\r' | while read -r _ x y argb; do
    got=$(convert "$first" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)
    want="$(printf '%d %d %d' 0x$(echo "$argb" | cut -c3-4) 0x$(echo "$argb" | cut -c5-6) 0x$(echo "$argb" | cut -c7-8))"
    set -- $got $want
    for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
        [ "${d#-}" -le 12 ] || fail "pixel $x,$y: shot $got, frame $want"
    done
done || exit 1
[ "$(identify -format '%m' x.jpeg)" = "PNG" ] || fail "x.jpeg: $(identify x.jpeg)"
[ "$(identify -format '%w %h' small.png)" = "64 32" ] || fail "small.png: $(identify small.png)"
[ "$(identify -format '%w %h' wide.png)" = "1022 767" ] || fail "wide.png: $(identify wide.png)"
movie="$(grep -a '^movie-file ' log.txt | tr -d '\r' | sed 's/^movie-file //')"
case "$movie" in
    "Screen Shots/demo_001_"*.avi) ;;
    *) fail "movie name: $movie" ;;
esac
probe=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries \
    stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 "$movie")
case "$probe" in
    mjpeg,640,480,20/1,*) ;;
    *) fail "movie: $probe" ;;
esac
[ "${probe##*,}" -ge 10 ] || fail "frames: $probe"
# No frame in the movie: its edge has the scene's colour, not red.
ffmpeg -nostdin -loglevel error -y -i "$movie" -frames:v 1 -f rawvideo -pix_fmt rgb24 first.raw
edge=$(od -An -tu1 -j $(( (300 * 640 + 3) * 3 )) -N3 first.raw | tr -s ' ')
set -- $edge
[ "$1" -lt 128 ] || [ "$2" -gt 100 ] || fail "a red frame in the movie: $edge"
echo "shots and movie checked"
