#!/bin/sh
# Saved codec options (44-byte record of 'vidc', 'MJPG' and zeros, no parameters).
mkdir -p "Screen Shots"
printf 'vidcMJPG\001\000\000\000' > "Screen Shots/codec_options.bin"
head -c 32 /dev/zero >> "Screen Shots/codec_options.bin"
