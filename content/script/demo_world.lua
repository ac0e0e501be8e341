-- The demo world, built by the main-loop script (script/gameinterface.lua) on its first tick
-- and moved on at every tick after. The build generates all it loads beside this folder:
-- demo/ a 3x3 lattice of 256-unit tiles (a flat green at height 22 with the village round
-- (190, 130), hills beyond, a basin round (250, 250) that the ocean at level 20 fills as a
-- lake, and a pond before the player), model/demo the meshes and Audio/Demo the sound bank.
--   DemoWorld.Build()      loads the world, the sky, sun and fog, the water, the props, the
--                          characters and the sound; the player is the current player.
--   DemoWorld.Tick(ticks)  keeps the sound going and hands a walker the player steers from
--                          its sequence (the main loop calls it every half second).
--   DemoWorld.Names()      the characters' scene names, the player's first.
--   DemoWorld.player, DemoWorld.walkers  the characters, DemoWorld.props the meshes by name.

DemoWorld = DemoWorld or {}
local W = DemoWorld

W.village = {x = 190, z = 130}
W.lake = {x = 250, z = 250, level = 20}
-- The player starts south-west of the lake and looks over it, the village on the right.
W.start = {x = 90, z = 90}
-- The flagpole stands ahead of the player.
W.flag = {x = 114, z = 109}
W.props = {}
W.walkers = {}

-- A seeded sequence of numbers in [0, 1), so the world is the same at every start.
local seed = 12345
local function random()
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed / 2147483648
end

local function ground(x, z)
  return VornTerrain.GetElevation(x, z)
end

-- The props' bounding boxes (width, height, depth): the scene culls by them.
local sizes = {house = {7, 6.5, 6}, pine = {4.4, 7, 4.4}, broadleaf = {5, 7, 5},
  rock = {3.2, 2, 2.5}, boulder = {3.2, 2, 2.5}}

local assets = {}
local function mesh(file)
  if assets[file] == nil then
    assets[file] = VornAsset.LoadStaticMesh("demo." .. file, "model/demo/" .. file .. ".x")
  end
  return assets[file]
end

-- A prop on the ground; solid ones block movement (a physics mesh).
local function place(name, file, x, z, facing, solid)
  local object
  local w, h, d = unpack(sizes[file])
  if solid then
    object = VornScene.CreateMeshPhysicsObject(name, mesh(file), w, h, d, true, "")
  else
    object = VornScene.CreateMeshObject(name, mesh(file), w, h, d, 0, false, "")
  end
  object:SetPosition(x, ground(x, z), z)
  object:SetFacing(facing)
  -- Built already: a new mesh otherwise rises out of the ground.
  object:GetAttributeObject():SetField("progress", 1)
  VornScene.Attach(object)
  W.props[name] = object
  return object
end

local function loadTerrain()
  VornScene.CreateWorld("demo", 512, "demo/demo.worldconfig.txt")
  log("demo_world: the demo world is loaded; ground height at the village is " ..
    ground(W.village.x, W.village.z) .. "\r\n")
end

local function skySunFog()
  VornScene.CreateSkyBox("demo.sky", VornAsset.LoadStaticMesh("demo.sky", "model/demo/skydome.x"),
    100, 100, 100, 0)
  VornScene.SetFog(true, "0.7 0.82 0.95", 180, 700, 1)
  VornScene.SetTimeOfDaySTD(-0.3) -- mid morning
  VornScene.SetTimeOfDay(VornScene.GetTimeOfDay())
  VornScene.SetGlobalWater(true, W.lake.level)
  VornScene.AddWaterRipple(W.lake.x, W.lake.level, W.lake.z)
end

-- Six houses round the village green facing its middle, each on dry ground (moved in toward
-- the middle where the lake's basin reaches its place); broadleaf trees about them, on dry
-- ground; pines on the hills (one mesh many times: the scene draws such runs instanced);
-- rocks on the lake shore.
local function props()
  for i = 0, 5 do
    local a = i * math.pi / 3 + 0.3
    local r = 48
    while r > 16 and ground(W.village.x + r * math.cos(a), W.village.z + r * math.sin(a)) <
        W.lake.level + 1 do
      r = r - 4
    end
    place("demo.house" .. (i + 1), "house", W.village.x + r * math.cos(a),
      W.village.z + r * math.sin(a), -a + math.pi / 2, true)
  end
  -- Candidate spots are drawn until enough fit (a bounded number: without its terrain the
  -- world has no dry ground and gets none).
  local broadleaves = 0
  for _ = 1, 200 do
    if broadleaves == 10 then break end
    local a, r = random() * 2 * math.pi, 65 + random() * 30
    local x, z = W.village.x + r * math.cos(a), W.village.z + r * math.sin(a)
    if ground(x, z) > W.lake.level + 1 then
      broadleaves = broadleaves + 1
      place("demo.broadleaf" .. broadleaves, "broadleaf", x, z, random() * 6.28, false)
    end
  end
  local pines = 0
  for _ = 1, 400 do
    if pines == 20 then break end
    local x, z = 40 + random() * 680, 40 + random() * 680
    local village = math.sqrt((x - W.village.x) ^ 2 + (z - W.village.z) ^ 2)
    local lake = math.sqrt((x - W.lake.x) ^ 2 + (z - W.lake.z) ^ 2)
    if village > 110 and lake > 130 and ground(x, z) > W.lake.level + 1 then
      pines = pines + 1
      place("demo.pine" .. pines, "pine", x, z, random() * 6.28, false)
    end
  end
  for i = 0, 11 do
    local a = i * math.pi / 6 + random() * 0.3
    local r = 120 + random() * 10
    place("demo.rock" .. (i + 1), i % 3 == 0 and "boulder" or "rock", W.lake.x + r * math.cos(a),
      W.lake.z + r * math.sin(a), random() * 6.28, true)
  end
end

-- The flagpole (its mesh's XRef record places the waving flag at its top).
local function flagpole()
  local mesh = VornAsset.LoadStaticMesh("demo.flagpole", "model/demo/flagpole.x")
  local pole = VornScene.CreateMeshObject("demo.flagpole", mesh, 4, 4, 4, 0, true, "")
  pole:SetPosition(W.flag.x, ground(W.flag.x, W.flag.z), W.flag.z)
  pole:SetFacing(-1.35) -- the flag flies across the player's view, half turned to it
  pole:GetAttributeObject():SetField("progress", 1)
  VornScene.Attach(pole)
  W.props["demo.flagpole"] = pole
end

-- A walker in one of the three clothings (red, yellow, blue).
local figures = {}
local function character(name, x, z, clothing)
  if figures[clothing] == nil then
    figures[clothing] = VornAsset.LoadVornX("demo.figure_" .. clothing,
      "model/demo/figure_" .. clothing .. ".x")
  end
  local c = VornScene.CreateCharacter(name, figures[clothing], "", true, 0.4, 0, 1)
  c:SetPosition(x, ground(x, z), z)
  c:SetAlwaysSentient(true)
  VornScene.Attach(c)
  c:MakeSentient(true)
  return c
end

-- The player, the camera behind it.
local function player()
  W.player = character("demo.player", W.start.x, W.start.z, "red")
  W.player:SetFacing(-0.75) -- the way the camera looks (a facing f looks along cos f, -sin f)
  VornCamera.FollowObject(W.player)
  VornCamera.ThirdPerson(0, 10, 0.45, -0.75)
end

-- Ten walkers under AI: nine walk rounds of the village, each its own square (a sequence
-- that loops), and one follows the player.
local function walkers()
  local legs = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}
  for i = 1, 9 do
    local a = i * 2 * math.pi / 9
    local x, z = W.village.x + 25 * math.cos(a), W.village.z + 25 * math.sin(a)
    local c = character("demo.walker" .. i, x, z, i % 2 == 0 and "yellow" or "blue")
    local size = 6 + (i % 3) * 2
    local s = c:ToCharacter():GetSeqController()
    s:BeginAddKeys()
    s:Lable("round")
    for leg = 0, 3 do
      local step = legs[(leg + i) % 4 + 1]
      s:WalkTo(step[1] * size, 0, step[2] * size)
      s:Wait(1 + i % 2)
    end
    s:Goto("round")
    s:EndAddKeys()
    W.walkers[i] = {character = c}
  end
  local follower = character("demo.follower", W.start.x - 3, W.start.z + 2, "yellow")
  follower:ToCharacter():AssignAIController("follow", "demo.player 2.5")
  W.walkers[10] = {character = follower, follows = true}
end

-- The tune (24 s, started again when it ends) and the bell at the flag (rung every 4 s).
local function ring()
  VornAudio.PlayStatic3DSound("Bell3D", "demo.flag", W.flag.x, ground(W.flag.x, W.flag.z) + 8,
    W.flag.z)
end

local function sound()
  VornAudio.EnableAudioBank("Demo")
  VornAudio.PlayBGMusic("Music")
  ring()
end

function W.Build()
  loadTerrain()
  player()
  skySunFog()
  props()
  flagpole()
  walkers()
  sound()
  local count = 0
  for _ in pairs(W.props) do count = count + 1 end
  log("demo_world: " .. count .. " props and " .. (#W.walkers + 1) .. " characters\r\n")
end

function W.Names()
  local names = {"demo.player"}
  for _, w in ipairs(W.walkers) do names[#names + 1] = w.character:GetName() end
  return names
end

-- The tune and the bell go on; a walker the player steers (picked in the GUI's list) leaves
-- its sequence until another is picked.
function W.Tick(ticks)
  if ticks % 48 == 0 then
    VornAudio.PlayBGMusic("Music")
  end
  if ticks % 8 == 0 then
    ring()
  end
  local followed = DemoGui and DemoGui.followed
  for _, w in ipairs(W.walkers) do
    local c = w.character
    if c:IsValid() and not w.follows then
      local steered = followed == c:GetName()
      if steered ~= (w.steered or false) then
        c:ToCharacter():AssignAIController("sequence", steered and "false" or "true")
        w.steered = steered
      end
    end
  end
end
