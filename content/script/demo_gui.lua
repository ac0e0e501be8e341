-- The demo world's GUI, made by script: a menu strip (hide the GUI, a screen shot, start and
-- stop a movie capture), a list of the characters that moves the camera to the one picked, a
-- chat box whose lines go to a second instance when config/chat.ini names one (its lines come
-- back into the list above the box), and a slider for the time of day. Every control
-- activates this file; DemoGui.Build() makes them once.
--
-- config/chat.ini ("Key = value" lines; see the README):
--   Name = alice           this instance's account name on the peer
--   Password = ...         the password both instances share (never logged)
--   Peer = bob             the other instance's center name
--   Peer IP = 127.0.0.1    and where it listens (its "Local Nerve Center Port")
--   Peer Port = 6020
DemoGui = DemoGui or {characters = {}, lines = {}}
local G = DemoGui
local SELF = "(gl)script/demo_gui.lua"

local function make(kind, name, align, x, y, w, h, parent)
  local control = VornUI.CreateUIObject(kind, name, align, x, y, w, h)
  if parent then parent:AddChild(control) else control:AttachToRoot() end
  return control
end

local function button(name, label, x, tip, parent)
  local b = make("button", name, "_lt", x, 5, 115, 30, parent)
  b.text = label
  b.tooltip = tip
  b.onclick = SELF
  return b
end

local function label(name, text, x, y, w, parent)
  local t = make("text", name, "_lt", x, y, w, 20, parent)
  t.text = text
  return t
end

-- The "Key = value" lines of a small settings file; nil when it is absent.
local function readSettings(file)
  local f = VornIO.open(file, "r")
  if not f:IsValid() then return nil end
  local text = f:GetText() or ""
  f:close()
  local settings = {}
  for line in string.gmatch(text, "[^\r\n]+") do
    local key, value = string.match(line, "^%s*([^=#]-)%s*=%s*(.-)%s*$")
    if key and key ~= "" then settings[key] = value end
  end
  return settings
end

-- The chat's peer from config/chat.ini: the network starts and the peer can log in here.
local function connect()
  local s = readSettings("config/chat.ini")
  if s == nil then return nil end
  local port = tonumber(s["Peer Port"] or "")
  if not (s.Name and s.Peer and s["Peer IP"] and port) then
    log("demo_gui: config/chat.ini needs Name, Peer, Peer IP and Peer Port; the chat stays local\r\n")
    return nil
  end
  local password = s.Password or ""
  VornNetwork.EnableNetwork(true, s.Name, password)
  VornNetwork.RemoveNamespaceRecord(s.Peer)
  VornNetwork.AddNamespaceRecord(s.Peer, s["Peer IP"], port)
  if not VornNetwork.VerifyAccountRecord(s.Peer, password) then
    VornNetwork.InsertAccountRecord(s.Peer, password)
  end
  log("demo_gui: chat with " .. s.Peer .. " at " .. s["Peer IP"] .. ":" .. port .. "\r\n")
  return s.Peer
end

-- A line for the chat list (the newest at the bottom; 50 kept).
function DemoGui.AddLine(text)
  local list = VornUI.GetUIObject("demo_gui.lines")
  table.insert(G.lines, text)
  if list:IsValid() then
    list:AddTextItem(text)
    if #G.lines > 50 then
      table.remove(G.lines, 1)
      list:RemoveItem(0)
    end
  end
end

-- Sends a line to the peer (when there is one) and shows it here.
function DemoGui.Say(text)
  if text == nil or text == "" then return end
  if G.peer then
    KRT.activate("@" .. G.peer .. ":script/demo_gui.lua", {chat = text})
  end
  G.AddLine("me: " .. text)
end

-- A character the list offers (by its scene name); the world script adds its own.
function DemoGui.AddCharacter(name)
  for _, known in ipairs(G.characters) do
    if known == name then return end
  end
  table.insert(G.characters, name)
  local list = VornUI.GetUIObject("demo_gui.characters")
  if list:IsValid() then list:AddTextItem(name) end
end

-- Makes the GUI once; `characters` are the scene names the list starts with.
function DemoGui.Build(characters)
  if G.built then return end
  G.built = true
  local menu = make("container", "demo_gui.menu", "_lt", 10, 10, 485, 40)
  button("demo_gui.hide", "Hide GUI", 5, "Hide the GUI; the GUI button brings it back", menu)
  button("demo_gui.shot", "Screenshot", 125, "Save a picture in Screen Shots/", menu)
  button("demo_gui.record", "Start capture", 245, "Record a movie into Screen Shots/", menu)
  button("demo_gui.stop", "Stop capture", 365, "End the movie", menu)
  local show = make("button", "demo_gui.show", "_lt", 10, 10, 60, 24)
  show.text = "GUI"
  show.tooltip = "Show the GUI"
  show.onclick = SELF
  show.visible = false

  local people = make("container", "demo_gui.people", "_rt", -230, 350, 220, 160)
  label("demo_gui.people_title", "Characters", 5, 5, 210, people)
  local list = make("listbox", "demo_gui.characters", "_lt", 5, 32, 210, 122, people)
  list.itemheight = 18
  list.tooltip = "The camera follows the character you pick"
  list.onselect = SELF
  local names = G.characters
  G.characters = {}
  for _, name in ipairs(characters or {}) do G.AddCharacter(name) end
  for _, name in ipairs(names) do G.AddCharacter(name) end

  G.peer = connect()
  local chat = make("container", "demo_gui.chat", "_rb", -340, -205, 330, 150)
  label("demo_gui.chat_title", G.peer and ("Chat with " .. G.peer) or "Chat (no peer configured)",
    5, 5, 320, chat)
  local lines = make("listbox", "demo_gui.lines", "_lt", 5, 32, 320, 80, chat)
  lines.itemheight = 18
  for _, line in ipairs(G.lines) do lines:AddTextItem(line) end
  local say = make("editbox", "demo_gui.say", "_lt", 5, 115, 320, 30, chat)
  say.tooltip = "Type a line and press Enter"
  say.onchange = SELF

  local clock = make("container", "demo_gui.clock", "_rb", -340, -50, 330, 40)
  label("demo_gui.clock_title", "Time of day", 5, 10, 110, clock)
  local slider = make("slider", "demo_gui.time", "_lt", 120, 10, 205, 20, clock)
  slider:SetTrackRange(0, 100)
  slider.value = math.floor((VornScene.GetTimeOfDaySTD() + 1) * 50 + 0.5)
  slider.tooltip = "Drag from dawn (left) over noon to dusk (right)"
  slider.onchange = SELF
end

local function setShown(shown)
  for _, name in ipairs({"demo_gui.menu", "demo_gui.people", "demo_gui.chat", "demo_gui.clock"}) do
    VornUI.GetUIObject(name).visible = shown
  end
  VornUI.GetUIObject("demo_gui.show").visible = not shown
end

local actions = {
  ["demo_gui.hide"] = function() setShown(false) end,
  ["demo_gui.show"] = function() setShown(true) end,
  ["demo_gui.shot"] = function()
    log("demo_gui: screen shot " .. tostring(VornMovie.TakeScreenShot("")) .. "\r\n")
  end,
  ["demo_gui.record"] = function()
    if VornMovie.BeginCapture("") then
      log("demo_gui: capturing into " .. VornMovie.GetMovieFileName() .. "\r\n")
    end
  end,
  ["demo_gui.stop"] = function()
    if VornMovie.IsInCaptureSession() then
      VornMovie.EndCapture()
      log("demo_gui: capture ended\r\n")
    end
  end,
  ["demo_gui.characters"] = function(control)
    local character = VornScene.GetObject(control.text)
    if character:IsValid() then
      -- Behind it, where the keys and the mouse steer it.
      VornCamera.FollowObject(character)
      VornCamera.FirstPerson(0, 5, 0.35)
      DemoGui.followed = control.text
      log("demo_gui: the camera follows " .. control.text .. "\r\n")
    end
  end,
  ["demo_gui.time"] = function(control)
    VornScene.SetTimeOfDaySTD(control.value / 50 - 1)
    VornScene.SetTimeOfDay(VornScene.GetTimeOfDay())
  end,
  ["demo_gui.say"] = function(control)
    local text = control.text
    control.text = ""
    G.Say(text)
  end,
}

-- A control's event (sensor_name) or a peer's line (msg.chat). Both globals are cleared so
-- that a later activation never reads a stale one.
KRT.this(function()
  local name, message = sensor_name, msg
  sensor_name, msg = nil, nil
  if type(message) == "table" and type(message.chat) == "string" then
    -- The sender's name as the network layer checked it ("bob@alice" or "@bob").
    local from = string.match(KRT.GetSourceName() or "", "^@?([^@]+)") or "?"
    G.AddLine(from .. ": " .. message.chat)
    return
  end
  local action = name and actions[name]
  if action then action(VornUI.GetUIObject(name)) end
end)
