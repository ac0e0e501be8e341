-- device: gl
-- Edit boxes made by script and typed into through the window's key events, and their rows.

local function press(name)
  VornLuaTest.PushKey(name, true)
  VornLuaTest.PushKey(name, false)
end

VornTest.case("keys typed into a focused edit box edit its text and Enter commits it", function()
  local eb = VornUI.CreateUIObject("editbox", "eb", "_lt", 100, 100, 200, 30)
  VornTest.check(eb:IsValid(), "made")
  VornTest.equal(eb.type, "editbox", "type")
  eb.onchange = "(gl)script/change.lua;_G.changed = (_G.changed or 0) + 1;_G.key = virtual_key"
  eb.onmodify = "(gl)script/change.lua;_G.modified = (_G.modified or 0) + 1"
  eb:AttachToRoot()
  eb:Focus()
  VornTest.wait(1)
  for _, key in ipairs({"H", "I", "Space", "Left", "Backspace"}) do press(key) end
  VornTest.check(VornTest.waitfor(function() return eb.text == "h " end, 10), "typed: " .. eb.text)
  VornTest.check(eb.ismodified, "modified")
  VornTest.equal(eb:GetCaretPosition(), 1, "caret after the h")
  VornTest.equal(eb:GetTextSize(), 2, "size")
  press("Return")
  VornTest.check(VornTest.waitfor(function() return _G.changed == 1 end, 10), "change ran")
  VornTest.check(not eb.ismodified, "committed")
  VornTest.equal(_G.modified, 4, "one modify per edit")
  press("Return")
  VornTest.wait(3)
  VornTest.equal(_G.changed, 1, "no change without an edit")
end)

VornTest.case("the edit-box rows measure, move, mask and save", function()
  local eb = VornUI.CreateUIObject("editbox", "rows", "_lt", 10, 300, 300, 30)
  eb:AttachToRoot()
  eb.text = "ab cd"
  VornTest.equal(eb:GetNextWordPos(0), 3, "next word")
  VornTest.equal(eb:GetPriorWordPos(4), 3, "prior word")
  local x, y = eb:CPtoXY(3, false)
  VornTest.check(x > 0 and y == 0, "x of the c")
  local index, trail = eb:XYtoCP(x, 0)
  VornTest.equal(index, 3, "back to the c")
  VornTest.equal(trail, 0, "leading")
  eb:SetCaretPosition(-1)
  VornTest.equal(eb:GetCaretPosition(), 5, "the end")
  eb:SetCaretPosition(99)
  VornTest.equal(eb:GetCaretPosition(), 5, "clamped")
  VornTest.equal(eb:GetFirstVisibleCharIndex(), 0, "nothing scrolled")
  VornTest.equal(eb.readonly, false, "editable")
  eb.readonly = true
  VornTest.equal(eb.readonly, true, "read only")
  eb.text = "say \"x\""
  VornTest.check(eb.script:find('__this.text="say \\"x\\"";', 1, true) ~= nil, "escaped text")
  VornTest.equal(eb.PasswordChar, "", "no mask")
  eb.PasswordChar = "*"
  VornTest.equal(eb.PasswordChar, "*", "mask")
  VornTest.check(eb.script:find("__this.text", 1, true) == nil, "a masked text is not saved")
  VornTest.check(VornUI.GetDefaultObject("editbox"):IsValid(), "default object")
  -- Other kinds answer neutrally.
  local b = VornUI.CreateUIObject("button", "other", "_lt", 0, 0, 10, 10)
  VornTest.equal(b:GetCaretPosition(), -1, "button caret")
  VornTest.equal(b.ismodified, false, "button modified")
  VornTest.equal(b.readonly, false, "button read only")
  VornTest.equal(b.PasswordChar, "", "button mask")
  VornUI.Destroy("other")
  VornUI.Destroy("rows")
  VornTest.equal(eb:GetTextSize(), -1, "a stale handle")
end)
