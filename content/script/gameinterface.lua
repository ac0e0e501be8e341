-- The main-loop script: the engine activates it every half second of simulated time.
-- Demo 01: the script runtime. It greets once, then reports each tick in the log, and shows
-- the parts of the engine a script reaches: timers, activations with messages, saved values.
-- Demo 02: a panel of buttons, texts, a list box and a slider over the scene; a click, a pick
-- or a slide activates script/demogui.lua; the Copy button puts the texts of the edit box and
-- of the IME edit box (which takes the desktop's input method) into the status line.
-- Demo 03: terrain. The build lays the generated sample world (a 2x2 lattice of 256-unit
-- tiles: a flat strip, waves and a basin) beside this folder; the scene loads it and the
-- camera looks at it from a fixed eye.
-- Demo 04: a scene on the flat strip: a sky dome, a floor, a box, a cylinder and a sphere (the
-- build's generator makes their meshes and textures under model/), two lamps and fog; the box
-- turns each tick. The frame draws once the scene has a current player, which only a
-- character can be; until the demo has one, the engine's test rows (on when it runs with
-- luatest="..." on its command line, as tools/screenshot.sh does) let the box stand in.

local ticks = 0

-- A panel at the top right with a title, two buttons, a status line, a list, a slider, an edit
-- box, an IME edit box and their Copy button.
local function buildGui()
  local panel = VornUI.CreateUIObject("container", "demo.panel", "_rt", -230, 10, 220, 330)
  panel:AttachToRoot()
  local title = VornUI.CreateUIObject("text", "demo.title", "_lt", 10, 8, 200, 20)
  title.text = "Vorn GUI demo"
  panel:AddChild(title)
  for i, label in ipairs({"Hello", "World"}) do
    local button = VornUI.CreateUIObject("button", "demo.button" .. i, "_lt", 10 + (i - 1) * 105,
      40, 95, 40)
    button.text = label
    button.animstyle = 3
    button.onclick = "(gl)script/demogui.lua"
    panel:AddChild(button)
  end
  local status = VornUI.CreateUIObject("text", "demo.status", "_lt", 10, 95, 200, 20)
  status.text = "Click a button"
  panel:AddChild(status)
  -- A list of colours to pick from and a slider, each reporting through the status line.
  local list = VornUI.CreateUIObject("listbox", "demo.list", "_lt", 10, 125, 200, 90)
  list.itemheight = 18
  for _, colour in ipairs({"Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet"}) do
    list:AddTextItem(colour)
  end
  list.tooltip = "Pick a colour"
  list.onselect = "(gl)script/demogui.lua"
  panel:AddChild(list)
  local slider = VornUI.CreateUIObject("slider", "demo.slider", "_lt", 10, 225, 200, 20)
  slider:SetTrackRange(0, 100)
  slider.value = 50
  slider.tooltip = "Drag to set a value"
  slider.onchange = "(gl)script/demogui.lua"
  panel:AddChild(slider)
  -- Text typed into the edit box goes to the status line on Copy (or Enter).
  local edit = VornUI.CreateUIObject("editbox", "demo.edit", "_lt", 10, 255, 130, 30)
  edit.text = "Type here"
  edit.onchange = "(gl)script/demogui.lua"
  panel:AddChild(edit)
  local ime = VornUI.CreateUIObject("imeeditbox", "demo.ime", "_lt", 10, 290, 130, 30)
  ime.text = "IME here"
  ime.onchange = "(gl)script/demogui.lua"
  panel:AddChild(ime)
  local copy = VornUI.CreateUIObject("button", "demo.copy", "_lt", 145, 255, 65, 65)
  copy.text = "Copy"
  copy.onclick = "(gl)script/demogui.lua"
  panel:AddChild(copy)
end

-- The sample lattice: the flat strip (height 22) runs along x <= 64, the waves east of it.
local function loadWorld()
  VornScene.CreateWorld("sample", 512, "sample/sample.worldconfig.txt")
  log("gameinterface: the sample world is loaded; ground height at (30, 30) is " ..
    VornTerrain.GetElevation(30, 30) .. "\r\n")
end

-- A mesh from the generated model folder, placed and attached.
local function placeMesh(name, file, x, y, z)
  local mesh = VornScene.CreateMeshObject(name, VornAsset.LoadStaticMesh(name, file), 4, 4, 4,
    0, true, "")
  mesh:SetPosition(x, y, z)
  VornScene.Attach(mesh)
  return mesh
end

-- The scene on the strip; returns the box that turns.
local function buildScene()
  VornScene.CreateSkyBox("demo.sky", VornAsset.LoadStaticMesh("demo.sky", "model/demo/skydome.x"),
    100, 100, 100, 0)
  VornAsset.LoadTexture("demo.floor", "model/demo/floor.png", 1)
  VornAsset.LoadSpriteFrame("demo.floor", 1, 1, 1)
  local floor = VornScene.CreateFloor("demo.floor", "demo.floor", "demo.floor", 24, 24, 0)
  floor:SetPosition(40, 22.05, 60)
  VornScene.Attach(floor)
  local box = placeMesh("demo.box", "model/demo/cube.x", 40, 24, 60)
  placeMesh("demo.cylinder", "model/demo/cylinder.x", 49, 22, 63)
  placeMesh("demo.sphere", "model/demo/sphere.x", 31, 24, 53)
  -- Two lamps (point lights drawn as light balls): warm on the box's west, cool on its east.
  VornScene.Attach(VornScene.CreateLightObject("demo.warm", 34, 27, 56, "1 20 (1 0.8 0.5 1) 1 0 0",
    ""))
  VornScene.Attach(VornScene.CreateLightObject("demo.cool", 47, 27, 58, "1 20 (0.5 0.7 1 1) 1 0 0",
    ""))
  VornScene.SetFog(true, "0.7 0.82 0.95", 120, 450, 1)
  VornScene.SetTimeOfDaySTD(-0.3) -- mid morning
  VornScene.SetTimeOfDay(VornScene.GetTimeOfDay())
  return box
end

-- The fixed eye: south-west of the box and above it, looking over the strip to the waves.
local function placeCamera(focus)
  VornCamera.FollowObject(focus)
  VornCamera.Fixed(0, -22, 10, -26)
  if VornLuaTest and VornLuaTest.SetCurrentPlayer then
    VornLuaTest.SetCurrentPlayer(focus)
  end
end

local spinner

local function start()
  log("gameinterface: VornEngine " .. VornEngine.GetVersion() .. " started; main loop every 0.5 s\r\n")
  -- A timer every 2 s activates the share script with a message.
  KRT.SetTimer(1, 2.0, "(gl)script/share.lua;msg={source=\"timer\"}")
  buildGui()
  loadWorld()
  spinner = buildScene()
  placeCamera(spinner)
  VornScene.EnableScene(true)
end

local function tick()
  if ticks == 0 then start() end
  ticks = ticks + 1
  spinner:SetFacing(spinner:GetFacing() + 0.15)
  VornGlobal.SaveObject("gameinterface.ticks", ticks)
  log("gameinterface: main loop tick " .. ticks .. "\r\n")
end

KRT.this(tick)
