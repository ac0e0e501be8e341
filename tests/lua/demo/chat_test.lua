-- device: gl
-- Two demo instances (chat_setup.sh starts "alice"; this engine is "bob"): a line typed into
-- bob's chat box reaches alice's chat list, and her answer appears in bob's list.
KRT.load("(gl)script/demo_gui.lua")

local function clickAt(name, dx, dy)
  local x, y = VornUI.GetUIObject(name):GetAbsPosition()
  VornTest.click(x + dx, y + dy)
end

VornTest.case("a typed line reaches the other instance's list and its answer comes back", function()
  DemoGui.Build({})
  VornTest.equal(VornUI.GetUIObject("demo_gui.chat_title").text, "Chat with alice", "configured")
  VornTest.wait(2)
  clickAt("demo_gui.say", 20, 15)
  for _, key in ipairs({"H", "E", "L", "L", "O", "Space", "A", "L", "I", "C", "E", "Return"}) do
    VornTest.tap(key)
  end
  VornTest.check(VornTest.waitfor(function() return DemoGui.lines[1] == "me: hello alice" end, 10),
    "sent: " .. tostring(DemoGui.lines[1]))
  VornTest.check(VornTest.waitfor(function() return DemoGui.lines[2] ~= nil end, 60),
    "no answer from alice")
  VornTest.equal(DemoGui.lines[2], "alice: hi bob", "alice's answer")
  clickAt("demo_gui.lines", 40, 27)
  VornTest.equal(VornUI.GetUIObject("demo_gui.lines").text, "alice: hi bob", "the list's second row")
  DemoGui.Say("bye")
  VornTest.wait(4) -- the line leaves before this engine exits
end)
