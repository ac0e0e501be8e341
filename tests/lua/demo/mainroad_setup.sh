# The main road's files: the generated humanoid, the control texture the content carries, and
# the button's click script, which makes a character where the test says and attaches it.
here="$(cd "$(dirname "$0")" && pwd)"
cp "$here/road.lua" harness/
mkdir -p model script Texture
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model >/dev/null || exit 1
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
cat > script/road_click.lua <<'LUA'
KRT.this(function()
  local model = VornAsset.LoadVornX("road.humanoid", "model/humanoid.x")
  local walker = VornScene.CreateCharacter("road.walker", model, "", true, 0.4, 0, ROAD.scale)
  walker:SetPosition(ROAD.x, ROAD.y, ROAD.z)
  VornScene.Attach(walker)
  ROAD.walker = walker
  log("road: made " .. walker:GetName() .. " after a click at " .. mouse_x .. ", " .. mouse_y .. "\r\n")
end)
LUA
