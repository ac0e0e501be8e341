-- device: gl
-- The main road on GL offscreen: a button made by script and clicked through the window's
-- event queue runs its click script in the next frame; a press outside runs nothing.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end

VornTest.case("a click at the button runs its script with the mouse prefix", function()
  local b1 = VornUI.CreateUIObject("button", "b1", "_lt", 100, 100, 120, 40)
  VornTest.check(b1:IsValid(), "made")
  b1.onclick = "(gl)script/click.lua;_G.clicked = sensor_name;_G.button = mouse_button;" ..
    "_G.x = mouse_x;_G.y = mouse_y"
  b1:AttachToRoot()
  VornLuaTest.PushMouseMove(30, 30)
  VornTest.wait(2)
  -- The normal state: the white texture region tinted 0xFFC8C8C8.
  VornTest.equal(hex(VornLuaTest.ReadPixel(160, 120)), "FFC8C8C8", "normal-state colour")
  VornTest.check(hex(VornLuaTest.ReadPixel(50, 50)) ~= "FFC8C8C8", "the frame's own colour beside it")
  VornLuaTest.PushMouseMove(160, 120)
  VornLuaTest.PushMouseButton(0, true, 160, 120)
  VornTest.wait(1)
  VornLuaTest.PushMouseButton(0, false, 160, 120)
  VornTest.check(VornTest.waitfor(function() return _G.clicked ~= nil end, 10), "ran")
  VornTest.equal(_G.clicked, "b1", "sensor name")
  VornTest.equal(_G.button, "left", "button")
  VornTest.equal(_G.x, 160, "x")
  VornTest.equal(_G.y, 120, "y")
  _G.clicked = nil
  VornLuaTest.PushMouseMove(300, 60)
  VornLuaTest.PushMouseButton(0, true, 300, 60)
  VornTest.wait(1)
  VornLuaTest.PushMouseButton(0, false, 300, 60)
  VornTest.wait(3)
  VornTest.equal(_G.clicked, nil, "a press outside runs nothing")
  VornTest.check(VornLuaTest.GetFrameCount() > 0, "frames drawn")

  -- Two sizes: every alignment resolves anew and clicks find the controls at their new places.
  VornLuaTest.ResizeWindow(800, 600)
  VornTest.wait(2)
  local fi = VornUI.CreateUIObject("container", "fi", "_fi", 10, 10, 10, 10)
  fi:AttachToRoot()
  local placed = {}
  for _, c in ipairs({{"rb", "_rb", -110, -30, 100, 20}, {"ct", "_ct", 0, 0, 100, 50},
      {"mb", "_mb", 5, 20, 30, 40}}) do
    local b = VornUI.CreateUIObject("button", c[1], c[2], c[3], c[4], c[5], c[6])
    b.onclick = "(gl)script/click.lua;_G.clicked = sensor_name"
    b:AttachToRoot()
    placed[c[1]] = b
  end
  VornTest.wait(1)
  local function at(x, y) return VornUI.GetUIObjectAtPoint(x, y).name end
  VornTest.equal(at(700, 585), "rb", "_rb at 800x600")
  VornTest.equal(at(450, 320), "ct", "_ct at 800x600")
  VornTest.equal(at(20, 545), "mb", "_mb at 800x600")
  VornTest.equal(at(30, 30), "fi", "_fi at 800x600")
  VornTest.equal(at(795, 595), "", "outside _fi at 800x600")
  VornLuaTest.ResizeWindow(1024, 768)
  VornTest.wait(2)
  VornTest.equal(at(920, 750), "rb", "_rb at 1024x768")
  VornTest.equal(at(550, 400), "ct", "_ct at 1024x768")
  VornTest.equal(at(20, 712), "mb", "_mb at 1024x768")
  VornTest.equal(at(1000, 30), "fi", "_fi at 1024x768")
  _G.clicked = nil
  VornLuaTest.PushMouseMove(920, 750)
  VornLuaTest.PushMouseButton(0, true, 920, 750)
  VornTest.wait(1)
  VornLuaTest.PushMouseButton(0, false, 920, 750)
  VornTest.check(VornTest.waitfor(function() return _G.clicked ~= nil end, 10), "clicked")
  VornTest.equal(_G.clicked, "rb", "the click at the new place hits it")
end)
