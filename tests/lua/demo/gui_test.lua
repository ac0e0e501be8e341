-- device: gl
-- The demo's GUI (script/demo_gui.lua) driven with pushed mouse and key events: the menu
-- strip hides and shows the GUI, takes a shot and records a movie (gui_check.sh reads the
-- files), the characters' list puts the camera behind the one picked, the slider sets the time
-- of day, and a line typed into the chat box without a peer lands in the chat list.
KRT.load("(gl)script/demo_gui.lua")

-- A click at (dx, dy) inside the control (its centre by default).
local function click(name, dx, dy)
  local x, y, w, h = VornUI.GetUIObject(name):GetAbsPosition()
  VornTest.check(w > 0, name .. " is placed")
  VornTest.click(math.floor(x + (dx or w / 2)), math.floor(y + (dy or h / 2)))
end

local function character(name, x, z)
  local c = VornScene.CreateCharacter(name, VornAsset.LoadVornX("gui.humanoid", "model/humanoid.x"),
    "", true, 0.4, 0, 1)
  c:SetPosition(x, 0, z)
  VornScene.Attach(c)
  return c
end

VornTest.case("the demo GUI's controls do what they say", function()
  VornScene.EnableScene(true)
  local first = character("gui.first", 10, 10)
  local second = character("gui.second", 60, 40)
  DemoGui.Build({"gui.first"})
  DemoGui.Build({"ignored"}) -- made once
  DemoGui.AddCharacter("gui.second")
  DemoGui.AddCharacter("gui.first") -- listed once
  VornTest.equal(table.concat(DemoGui.characters, ","), "gui.first,gui.second", "the list's names")
  VornTest.wait(2)

  click("demo_gui.hide")
  for _, name in ipairs({"demo_gui.menu", "demo_gui.people", "demo_gui.chat", "demo_gui.clock"}) do
    VornTest.check(not VornUI.GetUIObject(name).visible, name .. " hidden")
  end
  VornTest.check(VornUI.GetUIObject("demo_gui.show").visible, "the show button")
  click("demo_gui.show")
  VornTest.check(VornUI.GetUIObject("demo_gui.menu").visible, "shown again")
  VornTest.check(not VornUI.GetUIObject("demo_gui.show").visible, "the show button hidden")

  click("demo_gui.shot")
  VornTest.check(VornTest.waitlogged("demo_gui: screen shot true"), "a shot")
  click("demo_gui.record")
  VornTest.check(VornMovie.IsInCaptureSession(), "capturing")
  VornTest.wait(6)
  click("demo_gui.stop")
  VornTest.check(not VornMovie.IsInCaptureSession(), "stopped")
  log("gui-movie " .. VornMovie.GetMovieFileName() .. "\r\n")

  -- The second row (18 pixels a row): the camera follows that character.
  click("demo_gui.characters", 40, 27)
  VornTest.equal(VornUI.GetUIObject("demo_gui.characters").text, "gui.second", "picked")
  VornTest.check(VornTest.waitlogged("demo_gui: the camera follows gui.second"), "logged")
  VornTest.check(VornScene.GetPlayer():equals(second), "the followed character")
  VornTest.check(VornTest.waitfor(function()
    local x, _, z = VornCamera.GetLookAtPosition()
    return math.abs(x - 60) < 2 and math.abs(z - 40) < 2
  end, 20), "the camera looks at it")
  local ex, _, ez = VornCamera.GetPosition()
  VornTest.check(ex < 57 and math.abs(ez - 40) < 0.5, "from behind it: " .. ex .. ", " .. ez)
  VornTest.equal(DemoGui.followed, "gui.second", "the steered one")
  click("demo_gui.characters", 40, 9)
  VornTest.check(VornScene.GetPlayer():equals(first), "back to the first")

  -- Near the slider's right end: late in the day.
  local before = VornScene.GetTimeOfDaySTD()
  local _, _, w = VornUI.GetUIObject("demo_gui.time"):GetAbsPosition()
  click("demo_gui.time", w - 3, 10)
  local value = VornUI.GetUIObject("demo_gui.time").value
  VornTest.check(value > 80, "the slider moved: " .. value)
  VornTest.check(math.abs(VornScene.GetTimeOfDaySTD() - (value / 50 - 1)) < 0.02,
    "the time of day " .. VornScene.GetTimeOfDaySTD() .. " from " .. before)

  -- Without config/chat.ini the line stays here; the box empties for the next one.
  click("demo_gui.say")
  for _, key in ipairs({"H", "I", "Return"}) do VornTest.tap(key) end
  VornTest.check(VornTest.waitfor(function() return DemoGui.lines[1] == "me: hi" end, 10), "said")
  VornTest.equal(VornUI.GetUIObject("demo_gui.say").text, "", "the box is empty again")
  click("demo_gui.lines", 40, 9)
  VornTest.equal(VornUI.GetUIObject("demo_gui.lines").text, "me: hi", "the line is the list's row")
end)
