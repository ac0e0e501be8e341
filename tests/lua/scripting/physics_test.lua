-- VornScene creates mesh physics objects; the script text the scene writes for one recreates it.

local identity = "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000," ..
  "1.000000,0.000000,0.000000,0.000000"

VornTest.case("a mesh physics object of an exported cube", function()
  local asset = VornAsset.LoadStaticMesh("cube.x", "cube.x")
  VornTest.check(asset:IsValid(), "the cube loads")
  local cube = VornScene.CreateMeshPhysicsObject("g_cube", asset, 1, 1, 1, true,
    "1,2,3,4,5,6,7,8,9,10,11")
  VornTest.check(cube:IsValid(), "created")
  VornTest.equal(cube:GetMyType(), 23, "mesh category")
  VornTest.equal(cube.name, "g_cube", "named")
  VornTest.check(not cube:IsAttached(), "not attached by creation")
  cube:SetPosition(10, 0, 20)
  VornScene.Attach(cube)
  VornTest.check(cube:IsAttached(), "attached")
  VornTest.check(VornScene.GetObject("g_cube"):equals(cube), "found by its global name")
  VornTest.check(cube:GetPrimaryAsset():equals(asset), "its asset is the mesh's")

  local text = cube:ToString("create")
  VornTest.check(string.find(text, identity, 1, true) ~= nil, "eleven numbers gave the identity")
  VornTest.check(string.find(text, "[[cube.x]]", 1, true) ~= nil, "the asset line names the mesh")
  VornScene.Delete(cube)
  VornTest.check(not VornScene.GetObject("g_cube"):IsValid(), "deleted")

  local run, problem = load(text)
  VornTest.check(run ~= nil, "the written text is a script: " .. tostring(problem))
  run()
  local again = VornScene.GetObject("g_cube")
  VornTest.check(again:IsValid(), "the written script recreates it")
  VornTest.check(string.find(again:ToString("create"), "CreateMeshPhysicsObject", 1, true) ~= nil,
    "as a mesh physics object")
  VornTest.check(again:IsAttached(), "attached by the script")
  local x, y, z = again:GetPosition()
  VornTest.equal(x, 10, "x")
  VornTest.equal(z, 20, "z")
  VornTest.equal(again:ToString("create"), text, "and writes the same text")
  VornScene.Delete(again)
end)

VornTest.case("creation refuses what is not a mesh", function()
  VornTest.check(not VornScene.CreateMeshPhysicsObject("a", VornAsset.VornAssetObject(), 1, 1, 1,
    true, ""):IsValid(), "invalid asset")
  local texture = VornAsset.LoadTexture("pixel", "pixel.tga", 1)
  VornTest.check(not VornScene.CreateMeshPhysicsObject("a", texture, 1, 1, 1, true, ""):IsValid(),
    "a texture")
  VornTest.check(not VornScene.CreateMeshPhysicsObject("a", "no such key", 1, 1, 1, true,
    ""):IsValid(), "an unregistered key")
  VornAsset.LoadStaticMesh("cube.x", "cube.x")
  local byKey = VornScene.CreateMeshPhysicsObject("k", "cube.x", 1, 1, 1, false, "")
  VornTest.check(byKey:IsValid(), "by key")
  VornTest.equal(byKey.name, "k", "named")
  VornScene.Delete(byKey)
  VornTest.check(not VornScene.CreateDynamicPhysicsObject("d", "no such key", 0, 0, 0,
    true):IsValid(), "a dynamic object needs a registered mesh")
  local dynamic = VornScene.CreateDynamicPhysicsObject("d", "cube.x", 1, 2, 3, true)
  VornTest.check(dynamic:IsValid(), "a dynamic object")
  VornTest.equal(dynamic.name, "d", "named")
  VornScene.Delete(dynamic)
end)
