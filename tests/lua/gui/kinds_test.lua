-- The scroll bar, list box and slider rows of VornUI and VornUIObject, the font and texture
-- element handles, the tool tip handle and the highlight parameters, in no-device mode.

local function made(kind, name, ...)
  local c = VornUI.CreateUIObject(kind, name, "_lt", ...)
  VornTest.check(c:IsValid(), kind .. " made")
  c:AttachToRoot()
  return c
end

VornTest.case("font and texture handles read and write their element", function()
  local b = made("button", "elements", 0, 0, 50, 20)
  local f = b:CreateFont("caption", "sys")
  VornTest.check(f:IsValid(), "font handle")
  local t = b:CreateTexture("picture", "Texture/picture.png;0 0 16 16")
  VornTest.check(t:IsValid(), "texture handle")
  local cases = {
    {f, "transparency", 300, 44},
    {f, "transparency", 128, 128},
    {f, "color", "255 0 0", "255 0 0"},
    {f, "color", "7", "255 255 255"},
    {f, "format", 17, 17},
    {t, "color", "10 20", "10 20 255"},
    {t, "rect", "1 2 3", "0 0 16 16"},
    {t, "rect", "1 2 3 4", "1 2 3 4"},
    {t, "rect", "1 2 3 4 5", "1 2 3 4"},
    {t, "transparency", 7, 7},
  }
  for i, c in ipairs(cases) do
    c[1][c[2]] = c[3]
    VornTest.equal(c[1][c[2]], c[4], "case " .. i .. ": " .. c[2] .. " = " .. tostring(c[3]))
  end
  -- The colour keeps the alpha; "10 20" gave alpha 255 before the transparency of 7.
  VornTest.equal(f.transparency, 128, "the font's alpha after its colours")
  t.color = "1 2 3 4"
  VornTest.equal(t.transparency, 4, "four numbers give the alpha")
  local key = f.font
  VornTest.check(select(2, string.gsub(key, ";", "")) == 2, "font key of face, height and weight: " .. key)
  f.font = key
  VornTest.equal(f.font, key, "set by its key")
  f.font = "nosuchfont"
  VornTest.check(VornTest.logged("Font nosuchfont is not exists."), "missing font logged")
  VornTest.equal(f.font, "", "left without a font")
  t.texture = "Texture/never(n).png"
  VornTest.check(VornTest.logged("Texture Texture/never(n).png is not exists."), "logged as passed")
  VornTest.equal(t.texture, "", "left without a texture")
end)

VornTest.case("element handles survive appends and turn harmless once their element goes", function()
  local b = made("button", "owner", 0, 0, 50, 20)
  local f = b:CreateFont("first", "sys")
  f.transparency = 99
  for i = 1, 64 do b:CreateFont("more" .. i, "sys") end
  VornTest.check(f:IsValid(), "valid after appends")
  VornTest.equal(f.transparency, 99, "the same element")
  VornTest.equal(b:GetFont("first").transparency, 99, "found by name")
  VornTest.check(not b:GetFont("nothere"):IsValid(), "no such font")
  b:CloneState("pressed")
  VornTest.equal(f.transparency, 99, "after CloneState")
  local bg = b:GetTexture("background")
  VornTest.check(bg:IsValid(), "the background element")
  VornUI.Destroy("owner")
  VornTest.check(not f:IsValid() and not bg:IsValid(), "invalid after Destroy")
  VornTest.equal(f.transparency, 0, "neutral transparency")
  VornTest.equal(f.color, "", "neutral colour")
  VornTest.equal(bg.rect, "", "neutral rectangle")
  f.color = "1 2 3"
  bg.texture = "x.png"
  VornTest.check(VornTest.logged("VornUIFont"), "warned")
  local c = made("container", "parts", 0, 0, 100, 100)
  VornTest.check(c:GetTexture("vscrollbar.thumb"):IsValid(), "a bar part by name")
  VornTest.check(not c:GetTexture("vscrollbar.knob"):IsValid(), "an unknown bar part")
end)

VornTest.case("the tool tip handle", function()
  local tip = VornUI.GetToolTip()
  VornTest.equal(tip.automaticdelay, 7, "initial automatic delay")
  tip.automaticdelay = 5
  VornTest.equal(tip.autopopdelay, 100, "auto-pop delay")
  VornTest.equal(tip.initialdelay, 5, "initial delay")
  VornTest.equal(tip.automaticdelay, 7, "the automatic delay itself unchanged")
  tip.behavior = "blinking"
  VornTest.equal(tip.behavior, "normal", "unknown behaviour ignored")
  tip.behavior = "flashing"
  VornTest.equal(tip.behavior, "flashing", "flashing")
  local b = made("button", "tipped", 0, 0, 50, 20)
  b.tooltip = "hello"
  VornTest.equal(b.tooltip, "hello", "tip text")
  tip:Highlight(b, "look here")
  VornTest.equal(tip.behavior, "flashing", "behaviour as before the highlight")
  VornTest.equal(b.tooltip, "look here", "highlight text")
  b.tooltip = ""
  VornTest.equal(b.tooltip, "", "removed")
  tip.behavior = "normal"
  tip.automaticdelay = 7
end)

VornTest.case("highlight styles and parameters", function()
  local rows = {
    {"4outsideArrow", "speed", "-1", false}, {"4outsideArrow", "speed", "2", false},
    {"4outsideArrow", "speed", "0.9", true}, {"4outsideArrow", "range", "50", true},
    {"NstageAnimation", "speed", "0", false}, {"NstageAnimation", "size", "1", true},
    {"nothing", "speed", "1", false}, {"4outsideArrow", "colour", "1", false},
  }
  for _, r in ipairs(rows) do
    VornTest.equal(VornUI.SetHighlightParam(r[1], r[2], r[3]), r[4], r[1] .. " " .. r[2] .. "=" .. r[3])
  end
  local b = made("button", "lit", 0, 0, 50, 20)
  VornTest.equal(b.highlightstyle, "none", "none at first")
  b.highlightstyle = "4outsideArrow"
  VornTest.equal(b.highlightstyle, "4outsideArrow", "set by name")
  b.highlightstyle = "4OutsideArrow"
  VornTest.equal(b.highlightstyle, "4outsideArrow", "names are exact")
  b.highlightstyle = "none"
  VornTest.equal(b.highlightstyle, "none", "cleared")
end)

VornTest.case("scroll bar, list box and slider rows", function()
  for _, kind in ipairs({"scrollbar", "listbox", "slider"}) do
    VornTest.check(VornUI.GetDefaultObject(kind):IsValid(), "default " .. kind)
  end
  local bar = made("scrollbar", "bar", 0, 0, 16, 200)
  VornTest.equal(bar.type, "scrollbar", "bar type")
  bar.thumbsize = 3
  VornTest.equal(bar.thumbsize, 8, "thumb at least 8")
  bar.fixedthumb = false
  VornTest.equal(bar.fixedthumb, false, "free thumb")
  bar:SetTrackRange(0, 50)
  bar:SetPageSize(10)
  local first, last = bar:GetTrackRange()
  VornTest.equal(first, 0, "range start")
  VornTest.equal(last, 50, "range end")
  bar.scrollbarwidth = 20
  VornTest.equal(bar.scrollbarwidth, 20, "bar width")
  local list = made("listbox", "list", 0, 0, 200, 100)
  VornTest.equal(list.type, "listbox", "list type")
  list.itemheight = 20
  list.multiselect = true
  list.wordbreak = true
  VornTest.equal(list.itemheight, 20, "item height")
  VornTest.check(list.multiselect and list.wordbreak, "flags")
  for i = 1, 5 do list:AddTextItem("row " .. i) end
  list:RemoveItem(0)
  list:RemoveAll()
  list:AddTextItem("again")
  VornTest.equal(list.text, "", "nothing selected")
  local slider = made("slider", "slider", 0, 0, 200, 20)
  VornTest.equal(slider.value, 50, "default value")
  slider:SetTrackRange(0, 10)
  VornTest.equal(slider.value, 10, "clamped into the range")
  local low, high = slider:GetTrackRange()
  VornTest.equal(high, 10, "slider maximum")
  slider.value = -5
  VornTest.equal(slider.value, 0, "value clamped")
  slider:SetPageSize(3)
  VornTest.check(VornTest.logged("slider does not support SetPageRange."), "page size refused")
  local b = made("button", "plain", 0, 0, 10, 10)
  VornTest.equal(b.itemheight, -1, "item height of a button")
  b.value = 7
  VornTest.equal(b.value, 0, "value of a button")
  b:SetTrackRange(0, 1)
  VornTest.check(VornTest.logged("button does not support SetTrackRange."), "track range refused")
  slider.onchange = "(gl)script/click.lua;_G.changed = sensor_name"
  slider.value = 5
  slider:SetTrackRange(0, 3)
  VornTest.equal(slider.value, 3, "clamped by the new range")
  VornTest.check(VornTest.waitfor(function() return _G.changed ~= nil end, 10), "change ran")
end)
