# A 1x1 TGA texture.
printf '\000\000\002\000\000\000\000\000\000\000\000\000\001\000\001\000\040\000\377\000\000\377' > pixel.tga
# A quad whose texture fills replaceable slot 2.
cat > slots.x <<'X'
xof 0303txt 0032
Mesh quad {
4;
0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
1;
4;0,1,2,3;;
MeshMaterialList {
1;
1;
0;;
Material {
1.0;1.0;1.0;1.0;;
0.0;
0.0;0.0;0.0;;
0.0;0.0;0.0;;
TextureFilename {
"pixel.tga;2";
}
}
}
}
X
