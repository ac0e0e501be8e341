#!/bin/sh
# A 3 s, 320 x 240 video: its left half red, its right half blue (raw BGR, exact colours).
mkdir -p movie
ffmpeg -nostdin -loglevel error -y -f lavfi -i "color=c=red:s=160x240:r=10:d=3" \
    -f lavfi -i "color=c=blue:s=160x240:r=10:d=3" -filter_complex "[0][1]hstack" \
    -c:v rawvideo -pix_fmt bgr24 movie/halves.avi
