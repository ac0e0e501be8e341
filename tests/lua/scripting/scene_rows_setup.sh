# The fixtures of the scene test: a 1x1 texture and a unit quad mesh.
sh "$(dirname "$0")/scene_setup.sh"
# A quad that carries one action script (an XRef record of kind 2) at (1, 2, 3).
cat > door.x <<'X'
xof 0303txt 0032
Mesh door {
4;
0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
1;
4;0,1,2,3;;
}
VornXRefSection {
1;
"script/door.lua";2;1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;1.0;2.0;3.0;;0;0;0;0.0;0.0;0.0;;
}
X
