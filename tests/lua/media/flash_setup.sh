#!/bin/sh
# A movie file of a 320 x 240 stage (uncompressed header, one frame).
mkdir -p Texture
printf '\106\127\123\012\027\000\000\000\170\000\003\040\000\000\011\140\000\000\030\001\000\000\000' > Texture/stage.swf
