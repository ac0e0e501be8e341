-- device: gl
-- The AI's main road on GL offscreen: a script makes a character of the generated humanoid,
-- keeps it sentient (always sentient, and in the simulator's list) and attaches it; the next frame draws it where the camera's projection
-- puts it (the frame before showed the background there). A sequence of one WalkTo key then
-- walks it four units along x, with the walk animation, while the camera follows at its
-- distance with the look-at on the character.
KRT.load("(gl)harness/road.lua")
ROAD.scale = 1 -- the humanoid at its own size, followed from the camera's distance

local walker

-- The pixels of an n x n grid over the character's projected box grown by the factor grow
-- about its centre (those in the view, and with skip, those outside the box grown by skip),
-- and the background at a corner of the view.
local function grid(object, n, grow, skip)
  local x0, y0, x1, y1 = ROAD.projectedBox(object)
  local cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
  local w, h = VornEngine.GetClientSize()
  local out = {}
  for i = 1, n do
    for j = 1, n do
      local u, v = 2 * i / (n + 1) - 1, 2 * j / (n + 1) - 1
      local x = math.floor(cx + hw * grow * u)
      local y = math.floor(cy + hh * grow * v)
      local far = not skip or math.abs(u) * grow > skip or math.abs(v) * grow > skip
      if far and x >= 0 and y >= 0 and x < w and y < h then
        out[#out + 1] = VornLuaTest.ReadPixel(x, y)
      end
    end
  end
  return out, VornLuaTest.ReadPixel(2, 2)
end

local function channels(argb)
  return math.floor(argb / 65536) % 256, math.floor(argb / 256) % 256, argb % 256
end

-- How many of the grid's pixels differ from the background by more than a little.
local function covered(pixels, background)
  local br, bg, bb = channels(background)
  local n = 0
  for _, p in ipairs(pixels) do
    local r, g, b = channels(p)
    if math.abs(r - br) + math.abs(g - bg) + math.abs(b - bb) > 24 then n = n + 1 end
  end
  return n
end

local function lookOffset(object)
  local x, _, z = object:GetPosition()
  local ax, _, az = VornCamera.GetLookAtPosition()
  return math.sqrt((ax - x) ^ 2 + (az - z) ^ 2)
end

local function eyeDistance()
  local ex, ey, ez = VornCamera.GetPosition()
  local ax, ay, az = VornCamera.GetLookAtPosition()
  return math.sqrt((ex - ax) ^ 2 + (ey - ay) ^ 2 + (ez - az) ^ 2)
end

VornTest.case("an attached character is drawn the next frame where it projects", function()
  VornEngine.LoadGameEffectSet(1024)
  VornLuaTest.ResizeWindow(800, 600)
  VornScene.SetFog(true, "0.5 0.5 0.5", 150, 300, 1)
  VornScene.EnableScene(true)
  local model = VornAsset.LoadVornX("ai.humanoid", "model/humanoid.x")
  VornTest.check(model:IsValid(), "the fixture model")
  walker = VornScene.CreateCharacter("ai.walker", model, "", true, 0.4, 0, ROAD.scale)
  walker:SetPosition(ROAD.x, ROAD.y, ROAD.z)
  walker:SetAlwaysSentient(true)
  VornCamera.FollowObject(walker)
  VornTest.wait(10) -- the camera settles at its distance
  local before, background = grid(walker, 32, 1)
  VornTest.equal(covered(before, background), 0, "only the background before")
  VornScene.Attach(walker)
  walker:MakeSentient(true) -- the flag alone does not enter the sentient list
  VornTest.wait(1)
  -- A thin figure covers little of its box, more or less with its pose: it is drawn inside
  -- the box and nowhere well outside it.
  local inside, behind = grid(walker, 32, 1)
  local n = covered(inside, behind)
  VornTest.check(n >= 1, "the character is drawn in its box: " .. n .. " of " .. #inside)
  local outside = grid(walker, 32, 3, 1.5)
  local stray = covered(outside, behind)
  VornTest.equal(stray, 0, "nothing drawn well outside its box (" .. #outside .. " pixels)")
end)

VornTest.case("a WalkTo key walks it there while the camera follows", function()
  local c = walker:ToCharacter()
  VornTest.wait(10)
  local distance = eyeDistance()
  local s = c:GetSeqController()
  s:BeginAddKeys()
  s:WalkTo(4, 0, 0)
  s:EndAddKeys()
  VornTest.equal(s:GetTotalKeys(), 1, "one key")
  local walked, offLook, offDistance = false, 0, 0
  local arrived = VornTest.waitfor(function()
    local id = walker:GetAttributeObject():GetField("Animation ID", 0)
    walked = walked or id == 4
    offLook = math.max(offLook, lookOffset(walker))
    offDistance = math.max(offDistance, math.abs(eyeDistance() - distance))
    local x, _, z = walker:GetPosition()
    return math.abs(x - (ROAD.x + 4)) < 0.1 and math.abs(z - ROAD.z) < 0.1
  end, 200)
  local x, _, z = walker:GetPosition()
  VornTest.check(arrived, string.format("arrived within 0.1: at %.3f, %.3f", x, z))
  VornTest.check(walked, "with the walk animation")
  VornTest.check(offLook < 0.5, "the look-at stays on the character: " .. offLook)
  VornTest.check(offDistance < 0.5, "the eye keeps its distance " .. distance .. ": " .. offDistance)
  VornTest.wait(5)
  VornTest.check(lookOffset(walker) < 0.1, "the look-at on it where it stands")
  VornScene.Delete(walker)
end)
