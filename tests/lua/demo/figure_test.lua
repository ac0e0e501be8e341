-- device: gl
-- The demo's walker (the generated model/demo/figure_red.x) drawn on GL offscreen under the
-- demo's mid-morning sun: seen from its front, back and sides and turned about, on the
-- per-vertex, per-pixel and fixed-function paths, its head, shirt and trousers show their own
-- colours, not black, where the camera's projection puts them; and it swings its legs as it
-- walks.
KRT.load("(gl)harness/road.lua")

local function channels(argb)
  return math.floor(argb / 65536) % 256, math.floor(argb / 256) % 256, argb % 256
end

local X, Z = 20, 20

-- The figure's texture rows: skin (0.9 0.7 0.55), a red shirt, dark blue trousers. Each part
-- must be lit at least to a third of its colour, in its own hue.
local parts = {
  {name = "head", height = 1.72, ok = function(r, g, b) return r > 90 and g > 60 and r > b + 25 end},
  {name = "shirt", height = 1.3, ok = function(r, g, b) return r > 90 and r > 3 * g and r > 3 * b end},
  {name = "trousers", height = 0.94, ok = function(r, g, b) return b > 45 and b > r + 20 and b > g + 20 end},
}

local figure, turned, walked

VornTest.case("the walker shows its colours from every side on each drawing path", function()
  VornLuaTest.ResizeWindow(800, 600)
  VornScene.SetFog(true, "0.5 0.5 0.5", 150, 300, 1)
  VornScene.SetTimeOfDaySTD(-0.3) -- the demo's mid morning: one side in the sun, one away
  VornScene.SetTimeOfDay(VornScene.GetTimeOfDay())
  VornScene.EnableScene(true)
  figure = VornScene.CreateCharacter("figure",
    VornAsset.LoadVornX("figure", "model/demo/figure_red.x"), "", true, 0.4, 0, 1)
  VornTest.check(figure:IsValid(), "the figure")
  figure:SetPosition(X, 0, Z)
  VornScene.Attach(figure)
  VornCamera.FollowObject(figure)
  -- Seen from four sides (its front looks along +x), then turned about.
  local views = {{"front", 0, 4, 0}, {"back", 0, -4, 0}, {"left side", 0, 0, 4},
    {"right side", 0, 0, -4}, {"back, turned", math.pi, 4, 0}, {"front, turned", math.pi, -4, 0}}
  for _, set in ipairs({0, 2, 1024}) do
    VornEngine.LoadGameEffectSet(set)
    for _, view in ipairs(views) do
      figure:SetFacing(view[2])
      VornCamera.Fixed(0, view[3] + 0.0001, 1, view[4] + 0.0001)
      VornTest.wait(2)
      for _, part in ipairs(parts) do
        local sx, sy = ROAD.project(X, part.height, Z)
        local r, g, b = channels(VornLuaTest.ReadPixel(sx, sy))
        VornTest.check(part.ok(r, g, b), string.format("set %d, %s: the %s at (%d, %d) is %d %d %d",
          set, view[1], part.name, sx, sy, r, g, b))
      end
    end
  end
  turned = true
end)

-- The trousers' extent across the row at shin height, seen from the side: the legs together
-- when it stands, apart in a stride.
local function legSpan()
  local x, y, z = figure:GetPosition()
  local cx, cy = ROAD.project(x, y + 0.35, z)
  local first, last = nil, nil
  for sx = cx - 120, cx + 120 do
    local r, g, b = channels(VornLuaTest.ReadPixel(sx, cy))
    if b > r + 20 and b > g + 20 then
      first, last = first or sx, sx
    end
  end
  return first and last - first + 1 or 0
end

VornTest.case("it swings its legs as it walks", function()
  VornTest.check(VornTest.waitfor(function() return turned end, 200), "seen from every side first")
  figure:SetFacing(0)
  VornCamera.ThirdPerson(0, 5, 0.15, math.pi / 2) -- beside it, following as it goes
  VornTest.wait(3)
  local standing = legSpan()
  figure:SetAlwaysSentient(true)
  figure:MakeSentient(true)
  figure:ToCharacter():MoveTo(30, 0, 0)
  local widest = 0
  for _ = 1, 8 do
    VornTest.wait(1)
    widest = math.max(widest, legSpan())
  end
  local x = figure:GetPosition()
  VornTest.check(x > X + 1, "it walked: at " .. x)
  VornTest.check(standing > 0 and widest > standing * 1.6,
    "the legs span " .. standing .. " pixels standing, at most " .. widest .. " walking")
  walked = true
end)

VornTest.case("the humanoid beside it finds the pictures it names", function()
  VornTest.check(VornTest.waitfor(function() return walked end, 400), "after the walk")
  local humanoid = VornScene.CreateCharacter("humanoid",
    VornAsset.LoadVornX("humanoid", "model/demo/humanoid.x"), "", true, 0.4, 0, 1)
  humanoid:SetPosition(X, 0, Z + 3)
  VornScene.Attach(humanoid)
  VornCamera.FollowObject(humanoid)
  VornCamera.Fixed(0, 4, 1, 0.0001)
  VornTest.wait(3)
  VornTest.check(not VornTest.logged("not found:character/humanoid"), "no picture missing")
end)
