#!/bin/sh
# The generated sample world, the ocean's textures (written by the build beside the engine)
# and a unit quad mesh for the player.
samples="$(dirname "$VORN_ENGINE")/../terrain-samples"
cp -r "$samples/sample" "$samples/water/Texture" .
cat > quad.x <<'X'
xof 0303txt 0032
Mesh quad {
4;
0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
1;
4;0,1,2,3;;
}
X
