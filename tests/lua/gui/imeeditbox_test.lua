-- device: gl
-- An IME edit box fed through the window's text-input and text-editing events.

VornTest.case("typed keys, input-method results and compositions each insert once", function()
  local box = VornUI.CreateUIObject("imeeditbox", "ime", "_lt", 100, 100, 300, 30)
  VornTest.check(box:IsValid(), "made")
  VornTest.equal(box.type, "imeeditbox", "type")
  VornTest.check(VornUI.GetDefaultObject("imeeditbox"):IsValid(), "default object")
  box.onmodify = "(gl)script/modify.lua;_G.modified = (_G.modified or 0) + 1"
  box:AttachToRoot()
  box:Focus()
  VornTest.wait(1)
  -- A key gives a key-down and the echo of its text: one a.
  VornLuaTest.PushKey("A", true)
  VornLuaTest.PushTextInput("a")
  VornLuaTest.PushKey("A", false)
  VornTest.check(VornTest.waitfor(function() return box.text ~= "" end, 10), "typed")
  VornTest.wait(2)
  VornTest.equal(box.text, "a", "one a")
  -- A composition shown, then its result: inserted once, one modify per character.
  _G.modified = 0
  local function red(x, y) return math.floor(VornLuaTest.ReadPixel(x, y) / 65536) % 256 end
  local before = red(116, 106)
  VornLuaTest.PushTextEditing("ni", 2, 0)
  VornTest.wait(2)
  VornTest.equal(box.text, "a", "the composition is only shown")
  -- Drawn at the caret over its dark background.
  VornTest.check(red(116, 106) < before - 0x40,
    string.format("composition background %02X after %02X", red(116, 106), before))
  VornLuaTest.PushTextInput("你好")
  VornTest.check(VornTest.waitfor(function() return box.text == "a你好" end, 10), box.text)
  VornTest.check(VornTest.waitfor(function() return _G.modified == 2 end, 10),
    "two modifies: " .. tostring(_G.modified))
  -- Text with no key-down for it came from the input method.
  VornLuaTest.PushTextInput("!")
  VornTest.check(VornTest.waitfor(function() return box.text == "a你好!" end, 10), box.text)
  VornTest.equal(box:GetTextSize(), 4, "four characters")
  VornTest.equal(box.readonly, false, "editable")
end)
