-- The main-loop script: the engine activates it every half second of simulated time.
-- Demo 01: the script runtime. It greets once, then reports each tick in the log, and shows
-- the parts of the engine a script reaches: timers, activations with messages, saved values.
-- Demo 02: a panel of buttons, texts, a list box and a slider over the scene; a click, a pick
-- or a slide activates script/demogui.lua; the Copy button puts the texts of the edit box and
-- of the IME edit box (which takes the desktop's input method) into the status line.
-- Demo 03: terrain. The world is script/demo_world.lua's: the build lays the generated demo
-- world (a 3x3 lattice of 256-unit tiles with detail layers: a green with a village, hills and
-- a lake basin) beside this folder and the scene loads it, with about fifty trees, rocks and
-- houses.
-- Demo 04: characters. The player stands on the green, the camera behind it; nine walkers go
-- round the village, and one follows the player. The camera follows the player from behind:
-- W and S walk it forward and back, A and D turn it (strafe while the right button is held),
-- dragging with the right button turns it with the mouse, the left button looks round it and
-- the wheel zooms (in to the head view). A character picked in the Characters list is steered
-- so instead, and stops walking by itself.
-- Demo 05: water. The ocean is on at level 20: it fills the basin and a pond before the
-- player, with waves, the mirrored sky and a ripple where the basin is deepest.
-- Demo 06: a scene on the green: a floor, a box, a cylinder and a sphere (the build's
-- generator makes their meshes and textures under model/) and two lamps; the box turns each
-- tick.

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

-- A mesh from the generated model folder, placed and attached.
local function placeMesh(name, file, x, y, z)
  local mesh = VornScene.CreateMeshObject(name, VornAsset.LoadStaticMesh(name, file), 4, 4, 4,
    0, true, "")
  mesh:SetPosition(x, y, z)
  mesh:GetAttributeObject():SetField("progress", 1) -- standing whole, not rising from its base
  VornScene.Attach(mesh)
  return mesh
end

-- The scene on the green, left of the player's view; returns the box that turns.
local function buildScene()
  VornAsset.LoadTexture("demo.floor", "model/demo/floor.png", 1)
  VornAsset.LoadSpriteFrame("demo.floor", 1, 1, 1)
  local floor = VornScene.CreateFloor("demo.floor", "demo.floor", "demo.floor", 24, 24, 0)
  floor:SetPosition(98, 22.05, 110)
  VornScene.Attach(floor)
  local box = placeMesh("demo.box", "model/demo/cube.x", 98, 24, 110)
  placeMesh("demo.cylinder", "model/demo/cylinder.x", 107, 22, 113)
  placeMesh("demo.sphere", "model/demo/sphere.x", 89, 24, 103)
  -- Two lamps (point lights drawn as light balls): warm on the box's west, cool on its east.
  VornScene.GetAttributeObject():SetField("ShowLights", true)
  VornScene.Attach(VornScene.CreateLightObject("demo.warm", 92, 27, 106, "1 20 (1 0.8 0.5 1) 1 0 0",
    ""))
  VornScene.Attach(VornScene.CreateLightObject("demo.cool", 105, 27, 108, "1 20 (0.5 0.7 1 1) 1 0 0",
    ""))
  return box
end

local spinner

local function start()
  log("gameinterface: VornEngine " .. VornEngine.GetVersion() .. " started; main loop every 0.5 s\r\n")
  -- A timer every 2 s activates the share script with a message.
  KRT.SetTimer(1, 2.0, "(gl)script/share.lua;msg={source=\"timer\"}")
  buildGui()
  KRT.load("(gl)script/demo_world.lua")
  DemoWorld.Build()
  spinner = buildScene()
  KRT.load("(gl)script/demo_gui.lua"); DemoGui.Build(DemoWorld.Names()) -- the demo world's GUI
  VornScene.EnableScene(true)
end

local function tick()
  if ticks == 0 then start() end
  ticks = ticks + 1
  spinner:SetFacing(spinner:GetFacing() + 0.15)
  DemoWorld.Tick(ticks)
  VornGlobal.SaveObject("gameinterface.ticks", ticks)
  log("gameinterface: main loop tick " .. ticks .. "\r\n")
end

KRT.this(tick)
