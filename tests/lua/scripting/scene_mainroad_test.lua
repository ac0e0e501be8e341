-- device: gl
-- The main road of the scene on GL offscreen: a script loads a cube, makes a mesh, a light, a
-- sky and a character (the player), attaches them, sets fog, enables the scene and places the
-- camera on the box. At each effect level the frame shows the side the lamp lights brighter
-- than the far one and the sky's blue in the top corners, and mouse picks with filters find
-- the script's objects.

local function channels(argb)
  return math.floor(argb / 65536) % 256, math.floor(argb / 256) % 256, argb % 256
end

local function brightness(x, y)
  local r, g, b = channels(VornLuaTest.ReadPixel(x, y))
  return r + g + b
end

local box, lamp

VornTest.case("a script builds the scene", function()
  local cube = VornAsset.LoadStaticMesh("cube.x", "cube.x")
  VornTest.check(cube:IsValid(), "the cube")
  box = VornScene.CreateMeshObject("box", cube, 2, 2, 2, 0, true, "")
  box:SetPosition(20, 1, 20)
  VornScene.Attach(box)
  lamp = VornScene.CreateLightObject("lamp", 24, 3, 20, "1 10.0 (1 1 1 1) 1 0 0", "")
  VornScene.Attach(lamp)
  VornTest.check(VornScene.CreateSkyBox("sky", VornAsset.LoadStaticMesh("sky.x", "sky.x"),
    100, 100, 100, 0), "the sky")
  VornScene.SetFog(true, "0 0 0", 150, 300, 1) -- black: the clear colour
  VornScene.SetTimeOfDaySTD(0) -- noon: the sun shines straight down, not on the sides
  VornScene.SetTimeOfDay(VornScene.GetTimeOfDay())
  VornScene.SetShadowMethod(0)
  VornScene.EnableScene(true)
  -- A character made by the script is the player; the camera follows the box.
  local walker = VornScene.CreateCharacter("walker",
    VornAsset.LoadVornX("walker", "model/humanoid.x"), "", true, 0.4, 0, 1)
  walker:SetPosition(-20, 0, -20)
  VornScene.Attach(walker)
  VornCamera.FollowObject(box)
  VornTest.check(VornScene.GetPlayer():equals(walker), "the character is the player")
end)

-- Each corner of the view's top row: the sky's blue texture over the black clear colour (the
-- sun's scattering only tints it; a block of lighting values read as whole numbers made it
-- white on the effect paths).
local function cornersBlue(w)
  for _, x in ipairs({2, w - 3}) do
    local r, g, b = channels(VornLuaTest.ReadPixel(x, 2))
    if b < 150 or b < r + 100 or b < g + 100 then
      return false, string.format("(%d, 2) is %d %d %d", x, r, g, b)
    end
  end
  return true, ""
end

for _, set in ipairs({1024, 0, 7}) do
  VornTest.case("effect set " .. set .. ": light, sky and pick", function()
    VornEngine.LoadGameEffectSet(set)
    VornScene.SetShadowMethod(0)
    local w, h = VornEngine.GetClientSize()
    local cx, cy = math.floor(w / 2), math.floor(h / 2)
    VornCamera.Fixed(0, -10, 0.0001, 0) -- level with the box on its far side from the lamp
    VornTest.wait(3)
    local far = brightness(cx, cy)
    VornCamera.Fixed(0, 10, 0.0001, 0) -- on the lamp's side
    VornTest.wait(3)
    local lit = brightness(cx, cy)
    VornTest.check(lit > far + 60, "the lit side " .. lit .. " against the far side " .. far)
    local blue, why = cornersBlue(w)
    VornTest.check(blue, "the sky's texture fills the top corners " .. why)
    VornLuaTest.PushMouseMove(cx, cy)
    VornTest.wait(2)
    VornTest.check(VornScene.MousePick(100, ""):equals(box), "the pick at the box")
    VornTest.check(VornScene.MousePick(100, "mesh"):equals(box), "a mesh")
    VornTest.check(VornScene.MousePick(100, "light"):equals(lamp), "the light filter")
    VornTest.check(not VornScene.MousePick(1, "mesh"):IsValid(), "beyond the distance")
    VornLuaTest.PushMouseMove(2, 2)
    VornTest.wait(2)
    VornTest.check(not VornScene.MousePick(100, "anyobject"):IsValid(), "nothing in the sky")
  end)
end
