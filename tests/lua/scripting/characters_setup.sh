# The fixture models, written by the project's generator (built beside the engine); the humanoid
# again under a name ending in "_s.x" (a local character's model).
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
cp model/humanoid.x model/guard_s.x
cat > quad.x <<'X'
xof 0303txt 0032
Mesh quad {
4;
0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
1;
4;0,1,2,3;;
}
X
# A customisable character: the humanoid filed as race Human, gender Male.
mkdir -p model/Human/Male database
cp model/humanoid.x model/Human/Male/HumanMale.x
