-- device: gl
-- The real engine's frame draws the ocean over the sample lattice's basin under a camera that
-- stands still (offscreen GL): water colour where the basin lies below the level, the same
-- terrain where the ground stands above it.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end
local function rgb(v) return math.floor(v / 65536) % 256, math.floor(v / 256) % 256, v % 256 end

local function frames(n)
  local first = VornLuaTest.GetFrameCount()
  return VornTest.waitfor(function() return VornLuaTest.GetFrameCount() >= first + n end, 40)
end

VornTest.case("the ocean fills the basin seen from a still camera", function()
  VornScene.CreateWorld("sample", 512, "sample/sample.worldconfig.txt")
  local player = VornScene.CreateMeshObject("viewer", VornAsset.LoadStaticMesh("quad", "quad.x"),
    1, 1, 1, 0, true, "")
  -- Under the water in the basin round (384, 128); the eye stands on its south-west rim.
  player:SetPosition(384, -10, 128)
  VornLuaTest.SetCurrentPlayer(player)
  VornCamera.FollowObject(player)
  VornCamera.Fixed(0, -40, 50, -40)
  VornScene.EnableScene(true)
  VornScene.SetGlobalWater(false, 0)
  VornTest.check(frames(3), "frames without water")
  local w, h = VornEngine.GetClientSize()
  local basin, rim = VornLuaTest.ReadPixel(w / 2, h / 2), VornLuaTest.ReadPixel(w / 2, h - 4)
  -- Drawn ground is opaque; the cleared background is not.
  VornTest.check(basin >= 0xFF000000 and rim >= 0xFF000000,
    "the basin's floor and the rim are drawn: " .. hex(basin) .. " " .. hex(rim))

  VornScene.SetGlobalWater(true, 0)
  VornTest.check(VornScene.IsGlobalWaterEnabled(), "the water is on")
  VornTest.check(frames(3), "frames with water")
  local water = VornLuaTest.ReadPixel(w / 2, h / 2)
  local r, g, b = rgb(water)
  -- Sky reflected over the dark water body: green and blue well above red.
  VornTest.check(water ~= basin and g > r + 10 and b > r + 10,
    "water colour over the basin: " .. hex(water) .. " (ground " .. hex(basin) .. ")")
  VornTest.equal(hex(VornLuaTest.ReadPixel(w / 2, h - 4)), hex(rim), "the rim above the level")

  -- Switched off, the basin's ground shows again.
  VornScene.SetGlobalWater(false, 0)
  VornTest.check(frames(3), "frames after the water")
  VornTest.equal(hex(VornLuaTest.ReadPixel(w / 2, h / 2)), hex(basin), "the ground again")
  VornScene.Delete(player)
  VornScene.Reset()
end)
