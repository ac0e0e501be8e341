-- device: gl
-- The engine's own GUI on GL offscreen, driven through the window's event queue: the menu
-- bar (a lone Alt tap, Esc, Toggle GUI), the settings dialog and the About box.

-- The harness runs cases side by side; these share one window, so each waits its turn.
local turns = 0
local function case(name, fn)
  local mine = turns
  turns = turns + 1
  VornTest.case(name, function()
    VornTest.waitfor(function() return _G.engineui_turn == mine end, 100000)
    local ok, err = pcall(fn)
    _G.engineui_turn = mine + 1
    if not ok then error(err, 0) end
  end)
end
_G.engineui_turn = 0

local tap, click = VornTest.tap, VornTest.click

-- The centre of a control placed in a panel that sits on the root.
local function centre(name, panel)
  local o, p = VornUI.GetUIObject(name), VornUI.GetUIObject(panel)
  return p.x + o.x + math.floor(o.width / 2), p.y + o.y + math.floor(o.height / 2)
end

local function shown(name)
  local o = VornUI.GetUIObject(name)
  return o:IsValid() and o.visible
end

local function waitshown(name, on)
  return VornTest.waitfor(function() return shown(name) == on end, 10)
end

case("a lone Alt tap opens the bar; Esc and a second tap close it", function()
  VornTest.wait(2)
  tap("Left Alt")
  VornTest.check(waitshown("__engine_menubar", true), "opened")
  VornTest.equal(VornUI.GetUIObject("__engine_menu_File").text, "File", "first title")
  tap("Escape")
  VornTest.check(waitshown("__engine_menubar", false), "Esc closes")
  tap("Left Alt")
  VornTest.check(waitshown("__engine_menubar", true), "opened again")
  tap("Right Alt")
  VornTest.check(waitshown("__engine_menubar", false), "a second tap closes")
end)

case("Alt held with another key opens nothing", function()
  VornLuaTest.PushKey("Left Alt", true)
  VornLuaTest.PushKey("A", true)
  VornLuaTest.PushKey("A", false)
  VornLuaTest.PushKey("Left Alt", false)
  VornTest.wait(5)
  VornTest.check(not shown("__engine_menubar"), "no menu")
end)

case("Engine, then Toggle GUI hides the content GUI; the menu shows it again", function()
  local root = VornUI.GetUIObject("root")
  tap("Left Alt")
  VornTest.check(waitshown("__engine_menubar", true), "opened")
  click(centre("__engine_menu_Engine", "__engine_menubar"))
  VornTest.check(waitshown("__engine_menulist", true), "the Engine list drops down")
  VornTest.equal(VornUI.GetUIObject("__engine_menuitem_40056").text, "Toggle GUI    F8", "caption")
  VornTest.equal(VornUI.GetUIObject("__engine_menuitem_40060").text, "About ...", "About item")
  VornTest.equal(VornUI.GetUIObject("__engine_menuitem_40037").enabled, false, "Debug Mode greyed")
  click(centre("__engine_menuitem_40056", "__engine_menulist"))
  VornTest.check(VornTest.waitfor(function() return not root.visible end, 10), "GUI hidden")
  VornTest.check(not shown("__engine_menubar"), "a chosen item closes the bar")
  tap("F8")
  VornTest.check(VornTest.waitfor(function() return root.visible end, 10), "F8 shows it")
  tap("F8")
  VornTest.check(VornTest.waitfor(function() return not root.visible end, 10), "F8 hides it")
  tap("Left Alt")
  VornTest.check(waitshown("__engine_menubar", true), "the menu opens while hidden")
  VornTest.equal(root.visible, true, "and shows the GUI again")
  -- A press outside the bar closes it.
  click(200, 200)
  VornTest.check(waitshown("__engine_menubar", false), "a click outside closes")
end)

-- Opens the bar and its Engine list.
local function openEngineList()
  tap("Left Alt")
  VornTest.check(waitshown("__engine_menubar", true), "menu")
  click(centre("__engine_menu_Engine", "__engine_menubar"))
  VornTest.check(waitshown("__engine_menulist", true), "Engine list")
end

-- Opens the Engine list and chooses the item of the command; the item's caption.
local function choose(command)
  openEngineList()
  local item = "__engine_menuitem_" .. command
  local text = VornUI.GetUIObject(item).text
  click(centre(item, "__engine_menulist"))
  return text
end

case("Server mode is checked while on", function()
  VornTest.equal(choose(40059), "Server mode", "off: unchecked")
  VornTest.wait(3)
  VornTest.equal(choose(40059), "[x] Server mode", "on: checked")
  VornTest.wait(3)
  openEngineList()
  VornTest.equal(VornUI.GetUIObject("__engine_menuitem_40059").text, "Server mode", "off again")
  tap("Escape")
  VornTest.check(waitshown("__engine_menubar", false), "closed")
end)

-- "About ..." of the Engine menu.
local function openAbout()
  choose(40060)
  VornTest.check(waitshown("__engine_about", true), "About opened")
end

case("About from the menu shows the readme; OK closes it", function()
  VornTest.wait(2)
  openAbout()
  local text = VornUI.GetUIObject("__engine_about_text").text
  VornTest.equal(string.sub(text, 1, 28), "Vorn demo readme, first line", "the readme's first line")
  VornTest.equal(VornUI.GetUIObject("__engine_about_text").readonly, true, "read-only")
  VornTest.check(string.find(VornUI.GetUIObject("__engine_about_version").text, "VornEngine version",
    1, true) ~= nil, "the version line")
  click(centre("__engine_about_ok", "__engine_about"))
  VornTest.check(waitshown("__engine_about", false), "OK closes")
end)

case("Esc closes the About box", function()
  openAbout()
  tap("Escape")
  VornTest.check(waitshown("__engine_about", false), "Esc closes")
end)

-- The settings dialog, in a window large enough to leave room beside it.
local function count(text)
  local n, from = 0, 1
  local log = VornTest.log()
  while true do
    local at = string.find(log, text, from, true)
    if not at then return n end
    n, from = n + 1, at + 1
  end
end

case("F2 opens the dialog; it is modal and Cancel changes nothing", function()
  VornLuaTest.ResizeWindow(800, 600)
  VornTest.wait(3)
  local behind = VornUI.CreateUIObject("button", "behind", "_lt", 10, 10, 100, 30)
  behind.onclick = "(gl)script/click.lua;_G.clicked = sensor_name"
  behind:AttachToRoot()
  VornTest.wait(1)
  local layout = VornUI.ToScript()
  local settingsLines = count("NOTICE: device settings:")
  tap("F2")
  VornTest.check(waitshown("__engine_settings", true), "opened")
  VornTest.equal(VornUI.ToScript(), layout, "a saved layout holds no engine control")
  VornTest.equal(VornUI.GetUIObject("__engine_settings_1016").text, "(*) Windowed", "windowed")
  VornTest.equal(VornUI.GetUIObject("__engine_settings_1004").enabled, false,
    "windowed: the desktop's size, disabled")
  click(60, 25)
  VornTest.wait(3)
  VornTest.equal(_G.clicked, nil, "a click behind the dialog runs no script")
  click(centre("__engine_settings_cancel", "__engine_settings"))
  VornTest.check(waitshown("__engine_settings", false), "Cancel closes")
  tap("F2")
  VornTest.check(waitshown("__engine_settings", true), "opened again")
  tap("Escape")
  VornTest.check(waitshown("__engine_settings", false), "Esc closes")
  VornTest.wait(3)
  VornTest.equal(count("NOTICE: device settings:"), settingsLines, "nothing applied")
  click(60, 25)
  VornTest.check(VornTest.waitfor(function() return _G.clicked == "behind" end, 10),
    "the content button works again")
end)

case("another present interval and OK reset the device with it; Enter is OK", function()
  VornTest.equal(VornLuaTest.GetSwapInterval(), 0, "immediate at start")
  local settingsLines = count("NOTICE: device settings:")
  tap("F2")
  VornTest.check(waitshown("__engine_settings", true), "opened")
  local interval = VornUI.GetUIObject("__engine_settings_1010")
  VornTest.equal(interval.text, "D3DPRESENT_INTERVAL_IMMEDIATE", "the current interval")
  click(centre("__engine_settings_1010", "__engine_settings"))
  VornTest.check(waitshown("__engine_settings_popup", true), "the list pops up")
  -- The second row: the default interval, which the enumeration always keeps.
  local panel, popup = VornUI.GetUIObject("__engine_settings"), VornUI.GetUIObject("__engine_settings_popup")
  click(panel.x + popup.x + 20, panel.y + popup.y + 16 + 9)
  VornTest.check(waitshown("__engine_settings_popup", false), "a choice closes the list")
  VornTest.equal(interval.text, "D3DPRESENT_INTERVAL_DEFAULT", "the choice shows")
  click(centre("__engine_settings_ok", "__engine_settings"))
  VornTest.check(waitshown("__engine_settings", false), "OK closes")
  VornTest.check(VornTest.waitfor(function()
    return count("NOTICE: device settings:") == settingsLines + 1 end, 20), "applied and logged")
  VornTest.check(VornTest.logged("D3DPRESENT_INTERVAL_DEFAULT"), "with the new interval")
  VornTest.equal(VornLuaTest.GetSwapInterval(), 1, "the swap interval follows")
  tap("F2")
  VornTest.check(waitshown("__engine_settings", true), "opened")
  tap("Return")
  VornTest.check(waitshown("__engine_settings", false), "Enter closes")
  VornTest.check(VornTest.waitfor(function()
    return count("NOTICE: device settings:") == settingsLines + 2 end, 20), "Enter is OK")
end)
