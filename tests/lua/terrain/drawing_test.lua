-- device: gl
-- The real engine's frame draws the sample lattice under the scene's camera (offscreen GL),
-- keeps drawing it after the window is resized (the device is reset), and scene objects
-- snap to its height fields.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end

local function frames(n)
  local first = VornLuaTest.GetFrameCount()
  return VornTest.waitfor(function() return VornLuaTest.GetFrameCount() >= first + n end, 40)
end

VornTest.case("the scene frame draws the terrain under the camera", function()
  local player = VornScene.CreateMeshObject("viewer", VornAsset.LoadStaticMesh("quad", "quad.x"),
    1, 1, 1, 0, true, "")
  -- Left unattached: creating the world empties the scene's quad tree.
  player:SetPosition(200, 10, 200)
  VornLuaTest.SetCurrentPlayer(player)
  -- From above the flat strip, looking at the player across the lattice: ground below,
  -- background above.
  VornCamera.FollowObject(player)
  VornCamera.Fixed(0, -160, 50, -160)
  local ex, ey, ez = VornCamera.GetPosition()
  VornTest.check(ex == 40 and ey == 60 and ez == 40, "eye " .. ex .. " " .. ey .. " " .. ez)
  VornScene.EnableScene(true)
  VornTest.check(frames(2), "frames without terrain")
  local w, h = VornEngine.GetClientSize()
  local background = VornLuaTest.ReadPixel(2, 2)
  VornTest.equal(hex(VornLuaTest.ReadPixel(w / 2, h * 3 / 4)), hex(background),
    "no ground before the world")

  VornScene.CreateWorld("sample", 512, "sample/sample.worldconfig.txt")
  VornTest.check(frames(2), "frames with terrain")
  VornTest.equal(hex(VornLuaTest.ReadPixel(2, 2)), hex(background), "the top is still background")
  local ground = VornLuaTest.ReadPixel(w / 2, h * 3 / 4)
  VornTest.check(ground >= 0 and ground ~= background, "the ground is drawn: " .. hex(ground))

  -- A resize resets the device: the terrain's buffers and textures are made again.
  VornLuaTest.ResizeWindow(w - 64, h - 48)
  VornTest.check(VornTest.waitfor(function()
    local nw, nh = VornEngine.GetClientSize()
    return nw == w - 64 and nh == h - 48
  end, 20), "resized")
  VornTest.check(frames(3), "frames after the reset")
  local nw, nh = VornEngine.GetClientSize()
  local again = VornLuaTest.ReadPixel(nw / 2, nh * 3 / 4)
  VornTest.check(again >= 0 and again ~= background, "the ground after the reset: " .. hex(again))

  -- Scene objects stand on the height fields.
  local box = VornScene.CreateMeshObject("box", VornAsset.LoadStaticMesh("quad", "quad.x"),
    1, 1, 1, 0, true, "")
  box:SetPosition(30, 100, 30)
  box:SnapToTerrainSurface(0)
  local _, y = box:GetPosition()
  VornTest.check(math.abs(y - 22) < 1e-3, "on the strip: " .. y)
  box:SetPosition(384, 100, 128)
  box:SnapToTerrainSurface(0)
  _, y = box:GetPosition()
  VornTest.check(y < -20, "in the basin: " .. y)
  VornScene.Delete(box)

  -- The scene's reset clears the terrain with it.
  VornScene.Delete(player)
  VornScene.Reset()
  VornTest.equal(VornTerrain.GetElevation(30, 30), 0, "no terrain after the reset")
end)
