# The generated fixture models (the humanoid is the player).
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
# A white cube of edge 2 with a normal per face and a blue one for the sky, each with a 1x1
# TGA texture.
tga() { printf '\000\000\002\000\000\000\000\000\000\000\000\000\001\000\001\000\040\000'; printf "$1"; }
tga '\377\377\377\377' > white.tga
tga '\377\000\000\377' > blue.tga
cube() {
cat <<X
xof 0303txt 0032
Mesh $3 {
8;
-1;-1;-1;, 1;-1;-1;, 1;1;-1;, -1;1;-1;, -1;-1;1;, 1;-1;1;, 1;1;1;, -1;1;1;;
6;
$2
MeshNormals {
6;
0;0;-1;, 0;0;1;, -1;0;0;, 1;0;0;, 0;-1;0;, 0;1;0;;
6;
4;0,0,0,0;, 4;1,1,1,1;, 4;2,2,2,2;, 4;3,3,3,3;, 4;4,4,4,4;, 4;5,5,5,5;;
}
MeshTextureCoords {
8;
0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;, 0;1;;
}
MeshMaterialList {
1;
6;
0,0,0,0,0,0;
Material {
1.0;1.0;1.0;1.0;;
0.0;
0.0;0.0;0.0;;
0.0;0.0;0.0;;
TextureFilename { "$1"; }
}
}
}
X
}
# Faces wound to be seen from outside for the cube, from inside for the sky.
cube white.tga '4;0,3,2,1;, 4;4,5,6,7;, 4;0,4,7,3;, 4;1,2,6,5;, 4;0,1,5,4;, 4;3,7,6,2;;' cube > cube.x
cube blue.tga '4;1,2,3,0;, 4;7,6,5,4;, 4;3,7,4,0;, 4;5,6,2,1;, 4;4,5,1,0;, 4;2,6,7,3;;' sky > sky.x
