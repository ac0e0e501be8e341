-- device: gl
-- A mini scene graph on GL: a script puts a cube in it, draws it, saves its portrait and picks
-- the cube under the target's centre.

local graph, cube

VornTest.case("a graph with a cube draws and saves its portrait", function()
  graph = VornScene.GetMiniSceneGraph("portrait")
  cube = VornScene.CreateMeshObject("portrait_cube", VornAsset.LoadStaticMesh("cube.x", "cube.x"),
    2, 2, 2, 0, true, "")
  cube:SetPosition(0, -1, 0)
  graph:AddChild(cube)
  graph:EnableCamera(true)
  graph:CameraSetLootAtPos(0, 0, 0)
  graph:CameraSetEyePos(0.3, 0.3, 8)
  graph:Draw(0)
  graph:SaveToFile("portrait.bmp", 0)
  VornTest.check(VornTest.logged("miniscenegraph portrait 512 taken for portrait.png"),
    "saved as PNG under the .png name")
  graph:SaveToFile("shots/small.png", 128)
  VornTest.check(VornTest.logged("miniscenegraph portrait 128 taken for shots/small.png"),
    "a smaller copy")
end)

VornTest.case("picking in the graph", function()
  local hit = graph:MousePick(256, 256, 50, "")
  VornTest.check(hit:IsValid() and hit:equals(cube), "the cube under the centre")
  VornTest.check(graph:MousePick(256.7, 256.2, 50, "point"):equals(cube),
    "\"point\" is no filter here")
  VornTest.check(not graph:MousePick(256, 256, 50, "light"):IsValid(), "a filter rejecting it")
  VornTest.check(not graph:MousePick(2, 2, 50, ""):IsValid(), "nothing in the corner")
  VornTest.check(not VornScene.VornMiniSceneGraph():MousePick(256, 256, 50, ""):IsValid(),
    "an invalid graph picks nothing")
  VornScene.DeleteMiniSceneGraph("portrait")
end)
