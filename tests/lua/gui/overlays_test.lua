-- device: gl
-- Drag and drop, a scrolled container's clipping and a tool tip on GL offscreen, with the
-- input going through the window's event queue.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end
local function red(v) return math.floor(v / 65536) % 256 end

-- Waits until n more frames have been drawn.
local function frames(n)
  local start = VornLuaTest.GetFrameCount()
  VornTest.check(VornTest.waitfor(function() return VornLuaTest.GetFrameCount() >= start + n end,
    n * 10 + 10), n .. " frames drawn")
end

-- One case: the sections share the one GUI.
VornTest.case("drag and drop, clipping of a scrolled child, a tool tip", function()
  VornLuaTest.ResizeWindow(800, 600)
  frames(2)
  -- A button dragged from A and dropped on B belongs to B.
  VornUI.ResetUI()
  local a = VornUI.CreateUIObject("container", "A", "_lt", 50, 50, 200, 200)
  a:AttachToRoot()
  local b = VornUI.CreateUIObject("container", "B", "_lt", 300, 50, 200, 200)
  b:AttachToRoot()
  b.receivedrag = true
  b.ondragend = "(gl)script/click.lua;_G.order = (_G.order or '') .. 'B';" ..
    "_G.destination = dragging_destination"
  local button = VornUI.CreateUIObject("button", "dragged", "_lt", 20, 20, 60, 30)
  a:AddChild(button)
  button.candrag = true
  button.ondragend = "(gl)script/click.lua;_G.order = (_G.order or '') .. 'b';" ..
    "_G.own = dragging_destination"
  VornLuaTest.PushMouseMove(100, 90)
  VornTest.wait(1)
  VornLuaTest.PushMouseButton(0, true, 100, 90)
  VornTest.wait(1)
  VornLuaTest.PushMouseMove(110, 90)
  VornTest.wait(1)
  VornLuaTest.PushMouseMove(360, 120)
  VornTest.wait(1)
  VornLuaTest.PushMouseButton(0, false, 360, 120)
  VornTest.check(VornTest.waitfor(function() return _G.order == "bB" end, 10),
    "both drag-end scripts ran, the button's first: " .. tostring(_G.order))
  VornTest.equal(_G.destination, "B", "B's destination")
  VornTest.equal(_G.own, nil, "none for the dragged control's own")
  VornTest.equal(button.parent.name, "B", "the new parent")
  VornTest.equal(button.x, 30, "x relative to B")
  VornTest.equal(button.y, 50, "y relative to B")

  -- A scrolled child is clipped at the content rectangle.
  VornUI.ResetUI()
  local box = VornUI.CreateUIObject("container", "box", "_lt", 300, 300, 100, 100)
  box:AttachToRoot()
  box.scrollable = true
  local tall = VornUI.CreateUIObject("button", "tall", "_lt", 0, 0, 60, 300)
  box:AddChild(tall)
  VornLuaTest.PushMouseMove(10, 10)
  VornTest.wait(2)
  local inside = VornLuaTest.ReadPixel(330, 350)
  VornTest.equal(hex(inside), "FFC8C8C8", "the child inside the content")
  VornTest.check(hex(VornLuaTest.ReadPixel(330, 420)) ~= "FFC8C8C8", "clipped below the box")
  VornTest.check(hex(VornLuaTest.ReadPixel(392, 350)) ~= "FFC8C8C8", "the bar beside the content")
  VornLuaTest.PushMouseMove(370, 350)
  VornLuaTest.PushMouseWheel(-3)
  VornTest.wait(2)
  VornTest.equal(tall.y, -9, "three notches scroll nine pixels")
  VornTest.equal(hex(VornLuaTest.ReadPixel(330, 305)), "FFC8C8C8", "still drawn at the top")
  VornTest.check(hex(VornLuaTest.ReadPixel(330, 296)) ~= "FFC8C8C8", "clipped above the box")

  -- A tool tip shows after the pointer rests and hides later.
  VornUI.ResetUI()
  local b = VornUI.CreateUIObject("button", "tipped", "_lt", 100, 100, 120, 40)
  b:AttachToRoot()
  b.tooltip = "a tool tip for this button"
  -- The box hangs 32 pixels below the pointer, centred on it; its fill is light.
  local x, y = 130, 120 + 32 + 10
  local before = VornLuaTest.ReadPixel(x, y)
  local start = VornLuaTest.GetFrameCount()
  VornLuaTest.PushMouseMove(160, 120)
  frames(10)
  local shown = VornLuaTest.ReadPixel(x, y)
  VornTest.check(shown ~= before and red(shown) > 200, "tip drawn: " .. hex(shown) .. " over " .. hex(before))
  -- Shown on the 8th resting frame, hidden 141 frames later (a main-loop tick draws several).
  VornTest.check(VornTest.waitfor(function() return VornLuaTest.ReadPixel(x, y) == before end, 100),
    "hidden again")
  local lasted = VornLuaTest.GetFrameCount() - start
  VornTest.check(lasted >= 149 and lasted <= 200, "hidden after " .. lasted .. " frames")
end)
