-- The VornUI namespace and VornUIObject handles, in no-device mode. Cases run side by side
-- and only the last one waits for frames.

VornTest.case("every VornUI and VornUIObject name is bound", function()
  for _, name in ipairs({"CreateUIObject", "GetUIObject", "GetUIObjectAtPoint",
      "GetDefaultObject", "GetTopLevelControl", "Destroy", "PostDestroy", "ResetUI",
      "SetDesignTime", "ToScript", "SaveLayout", "GetMousePosition", "ShowCursor",
      "LockMouse", "SetCursorFromFile", "SetCursorText", "SetCursorFont", "SetCursorTexture",
      "PlaySound", "StopSound"}) do
    VornTest.check(type(VornUI[name]) == "function", "VornUI." .. name)
  end
  local b = VornUI.CreateUIObject("button", "cover", "_lt", 0, 0, 10, 10)
  for _, name in ipairs({"IsValid", "equals", "AttachToRoot", "AddChild", "AttachTo3D",
      "BringToFront", "BringToBack", "Focus", "LostFocus", "SetTopLevel", "GetChild",
      "GetChildAt", "RemoveAll", "InvalidateRect", "DoAutoSize", "SetText", "CloneState",
      "SetCurrentState", "SetActiveLayer", "HasLayer", "SetBGImage", "SetPosition",
      "SetAnimationStyle", "GetAnimationStyle", "ActivateScript", "GetAbsPosition"}) do
    VornTest.check(type(b[name]) == "function", "VornUIObject:" .. name)
  end
  for _, name in ipairs({"text", "name", "enabled", "autosize", "visible", "candrag",
      "scrollable", "position", "background", "button", "font", "script", "type",
      "animstyle", "receivedrag", "scrollbarwidth", "fastrender", "lifetime", "x", "y", "depth", "width", "height",
      "popup", "onclick", "onchange", "onkeydown", "onkeyup", "ondoubleclick", "ondragbegin",
      "ondragend", "ondragmove", "onmousedown", "onmouseup", "onmousemove", "onmousewheel",
      "onmousehover", "onmouseenter", "onmouseleave", "onselect", "onmodify"}) do
    VornTest.check(b[name] ~= nil or name == "parent", "property " .. name)
  end
  VornTest.check(type(VornSelection.AddUIObject) == "function", "VornSelection.AddUIObject")
  VornTest.check(type(VornSelection.RemoveUIObject) == "function", "VornSelection.RemoveUIObject")
  -- A selected control that is destroyed leaves its group.
  VornSelection.AddUIObject(b, 3)
  VornUI.Destroy("cover")
  VornSelection.RemoveUIObject(b)
end)

VornTest.case("a saved layout recreates the same tree", function()
  VornUI.ResetUI()
  local box = VornUI.CreateUIObject("container", "box \"one\"", "_fi", 10, 10, 10, 10)
  box:AttachToRoot()
  local aligns = {"_lt", "_rb", "_lb", "_rt", "_ct", "_mt", "_mb", "_ml", "_mr", "_fi"}
  for i, align in ipairs(aligns) do
    local kind = (i % 2 == 0) and "button" or "text"
    local c = VornUI.CreateUIObject(kind, "c" .. i .. "\nline", align, i, i * 2, 30 + i, 20 + i)
    c.text = "say \"hi\"\\ and\nmore"
    box:AddChild(c)
  end
  local first = VornUI.ToScript()
  VornTest.check(string.find(first, "VornUI.CreateUIObject(\"container\"", 1, true) ~= nil,
    "container line")
  VornUI.ResetUI()
  VornTest.equal(VornUI.ToScript(), "local function activate(intensity)\n" ..
    "local __this,__parent,__res1,__res2;\nend\nKRT.this(activate);\n", "empty after reset")
  local chunk = assert(load(string.gsub(first, "KRT.this%(activate%);\n$", "activate(1)")))
  chunk()
  VornTest.equal(VornUI.ToScript(), first, "same text after running it")
  VornTest.check(VornUI.SaveLayout("layout.lua"), "saved")
  VornTest.check(not VornUI.SaveLayout("../outside.lua"), "refused outside the folder")
end)

VornTest.case("a handle of a destroyed control is harmless", function()
  local t = VornUI.CreateUIObject("text", "gone", "_lt", 0, 0, 10, 10)
  t:AttachToRoot()
  VornUI.Destroy("gone")
  VornTest.check(not t:IsValid(), "invalid")
  VornTest.equal(t.text, "", "neutral text")
  VornTest.equal(t.width, 0, "neutral width")
  t.visible = true
  VornTest.check(VornTest.logged("VornUIObject"), "warned")
  VornTest.check(not VornUI.CreateUIObject("Button", "x", "_lt", 0, 0, 1, 1):IsValid(),
    "type names are case-sensitive")
  VornTest.check(VornTest.logged("Type Button is not supported."), "logged")
end)

VornTest.case("a queued click script runs next frame with its sensor name; lifetimes expire", function()
  VornUI.ResetUI()
  local b1 = VornUI.CreateUIObject("button", "b1", "_lt", 100, 100, 80, 30)
  VornTest.check(b1:IsValid(), "made")
  VornTest.equal(b1.type, "button", "type")
  b1.text = "Press"
  b1.onclick = "(gl)script/click.lua;_G.clicked_by = sensor_name"
  VornTest.equal(b1.onclick, "(gl)script/click.lua;_G.clicked_by = sensor_name", "reads back")
  b1:AttachToRoot()
  VornTest.check(VornUI.GetUIObject("b1"):equals(b1), "found by name")
  VornTest.check(VornUI.GetUIObjectAtPoint(120, 110):equals(b1), "found at its place")
  VornTest.check(not VornUI.GetUIObjectAtPoint(10, 10):IsValid(), "nothing elsewhere")
  _G.clicked_by = nil
  b1:ActivateScript("EM_MOUSE_CLICK")
  VornTest.check(VornTest.waitfor(function() return _G.clicked_by ~= nil end, 10), "ran")
  VornTest.equal(_G.clicked_by, "b1", "sensor name")
  local short = VornUI.CreateUIObject("button", "short", "_lt", 0, 0, 10, 10)
  short:AttachToRoot()
  short.lifetime = 0
  VornTest.check(VornTest.waitfor(function() return not short:IsValid() end, 10), "expired")
end)
