-- The main-loop script: the engine activates it every half second of simulated time.
-- Demo 01: the script runtime. It greets once, then reports each tick in the log, and shows
-- the parts of the engine a script reaches: timers, activations with messages, saved values.
-- Demo 02: a panel of buttons, texts, a list box and a slider over the scene; a click, a pick
-- or a slide activates script/demogui.lua; the Copy button puts the texts of the edit box and
-- of the IME edit box (which takes the desktop's input method) into the status line.
-- Demo 03: terrain. The build lays the generated sample world (a 2x2 lattice of 256-unit
-- tiles: a flat strip, waves and a basin) beside this folder; the scene loads it, the camera
-- looks at it from a fixed eye, and the frame draws it once the scene has a current player
-- (a character, which scripts cannot make yet).
-- Demo 04: water. The ocean is on at level 0: it fills the basin, with waves, the mirrored
-- sky and a ripple where the basin is deepest.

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

local function start()
  log("gameinterface: VornEngine " .. VornEngine.GetVersion() .. " started; main loop every 0.5 s\r\n")
  -- A timer every 2 s activates the share script with a message.
  KRT.SetTimer(1, 2.0, "(gl)script/share.lua;msg={source=\"timer\"}")
  buildGui()
  VornScene.CreateWorld("sample", 512, "sample/sample.worldconfig.txt")
  -- A marker over the waves (a unit quad the build writes), which the camera looks at from
  -- above the flat strip.
  local marker = VornScene.CreateMeshObject("demo.marker",
    VornAsset.LoadStaticMesh("demo.marker", "model/demo/marker.x"), 1, 1, 1, 0, true, "")
  marker:SetPosition(200, 30, 200)
  VornScene.Attach(marker)
  VornCamera.FollowObject(marker)
  VornCamera.Fixed(0, -180, 40, -180)
  VornScene.EnableScene(true)
  VornScene.SetGlobalWater(true, 0)
  VornScene.AddWaterRipple(384, 0, 128)
  log("gameinterface: the sample world is loaded; ground height at (30, 30) is " ..
    VornTerrain.GetElevation(30, 30) .. "\r\n")
end

local function tick()
  if ticks == 0 then start() end
  ticks = ticks + 1
  VornGlobal.SaveObject("gameinterface.ticks", ticks)
  log("gameinterface: main loop tick " .. ticks .. "\r\n")
end

KRT.this(tick)
