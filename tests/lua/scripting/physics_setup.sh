# A unit cube exported by assimp as a .x mesh, and a 1x1 TGA texture.
printf '\000\000\002\000\000\000\000\000\000\000\000\000\001\000\001\000\040\000\377\000\000\377' > pixel.tga
cat > cube.obj <<'OBJ'
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
f 1 4 3 2
f 5 6 7 8
f 1 5 8 4
f 2 3 7 6
f 1 2 6 5
f 4 8 7 3
OBJ
assimp export cube.obj cube.x >/dev/null && test -s cube.x
