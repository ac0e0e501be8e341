-- VornUIObject's drawing-resource texts, positions, text colours, activated events and the
-- cursor rows of VornUI, in no-device mode.

local tex = "Texture/dxutcontrols.dds"

VornTest.case("background, button and font texts by kind", function()
  local b = VornUI.CreateUIObject("button", "res_b", "_lt", 0, 0, 50, 20)
  local t = VornUI.CreateUIObject("text", "res_t", "_lt", 0, 0, 50, 20)
  local c = VornUI.CreateUIObject("container", "res_c", "_lt", 10, 20, 100, 100)
  -- A button takes the image in every state, a text in its normal state only.
  b.background = tex .. ";10 20 30 40"
  VornTest.equal(b.background, tex .. ";10 20 30 40", "button background")
  b:SetCurrentState("pressed")
  VornTest.equal(b.background, tex .. ";10 20 30 40", "also pressed")
  b:SetCurrentState("normal")
  t.background = tex .. ";1 2 3 4"
  VornTest.equal(t.background, tex .. ";1 2 3 4", "text background")
  t:SetCurrentState("pressed")
  VornTest.check(t.background ~= tex .. ";1 2 3 4", "not in the pressed state")
  t:SetCurrentState("normal")
  -- Three numbers are no rectangle: the whole texture (its size unknown without a device).
  c.background = tex .. ";1 2 3"
  VornTest.equal(c.background, tex .. ";0 0 64 64", "whole texture")
  c:SetBGImage(tex, 5, 6, 7, 8)
  VornTest.equal(c.background, tex .. ";5 6 7 8", "SetBGImage")
  local other = VornAsset.LoadTexture("other", "Texture/other.dds", 1)
  c:SetBGImage(other)
  VornTest.equal(c.background, other:GetKeyName() .. ";0 0 64 64", "SetBGImage of an asset")
  -- Backslashes read back as slashes.
  b.background = "Texture\\dxutcontrols.dds;0 0 2 2"
  VornTest.equal(b.background, tex .. ";0 0 2 2", "slashes")

  b.button = tex .. ";3 4 5 6"
  VornTest.equal(b.button, tex .. ";3 4 5 6", "button image")
  t.button = tex
  VornTest.check(VornTest.logged("\n text does not support button image."), "set refused")
  VornTest.equal(t.button, "", "text has no button image")
  VornTest.check(VornTest.logged("\n text does not support getting button image."), "get refused")

  b.font = "DejaVu Sans"
  VornTest.equal(b.font, "DejaVu Sans;11;norm", "face alone")
  t.font = "DejaVu Sans;14;italic bold"
  VornTest.equal(t.font, "DejaVu Sans;14;bold", "bold among other words")
  c.font = "DejaVu Sans;12"
  VornTest.check(not VornTest.logged("container does not support property font"),
    "a container takes no font and says nothing")
  VornTest.equal(c.font, "", "a container has no font text")
  VornTest.check(VornTest.logged("\n container does not support property font."), "get refused")
  for _, name in ipairs({"res_b", "res_t", "res_c"}) do VornUI.Destroy(name) end
end)

VornTest.case("absolute positions, text colours and activated events", function()
  local box = VornUI.CreateUIObject("container", "abs_box", "_lt", 10, 20, 200, 200)
  box:AttachToRoot()
  local inside = VornUI.CreateUIObject("text", "abs_in", "_lt", 5, 6, 30, 40)
  box:AddChild(inside)
  local x, y, w, h, z = inside:GetAbsPosition()
  VornTest.equal(string.format("%d %d %d %d %d", x, y, w, h, z), "15 26 30 40 0", "absolute")
  local gone = VornUI.CreateUIObject("text", "abs_gone", "_lt", 0, 0, 1, 1)
  VornUI.Destroy("abs_gone")
  VornTest.equal(select("#", gone:GetAbsPosition()), 5, "five zeros from a stale handle")

  inside:SetText("red", "1 0 0")
  VornTest.equal(inside.text, "red", "text set with a colour")
  box:SetText("no", "1 0 0")
  VornTest.check(VornTest.logged("warning: container does not support property text"),
    "containers have no text")

  local b = VornUI.CreateUIObject("button", "act_b", "_lt", 300, 300, 20, 20)
  b:AttachToRoot()
  b.onclick = "(gl)script/click.lua;_G.activated = sensor_name"
  _G.activated = nil
  b:ActivateScript("onclick")
  VornTest.check(VornTest.waitfor(function() return _G.activated ~= nil end, 10), "queued")
  VornTest.equal(_G.activated, "act_b", "the click script ran")
  b:ActivateScript("onbogus")
  VornTest.check(VornTest.logged("\n onbogus is not a valid event type."), "unknown name")
  VornUI.Destroy("abs_box")
  VornUI.Destroy("act_b")
end)

VornTest.case("cursor rows of VornUI", function()
  for _, name in ipairs({"SetCursorText", "SetCursorFont", "SetCursorTexture"}) do
    VornTest.check(type(VornUI[name]) == "function", "VornUI." .. name)
  end
  VornUI.SetCursorText(nil)
  VornTest.check(VornTest.logged("SetCursorText: Input text is nil."), "nil text")
  VornUI.SetCursorText("drag me")
  VornUI.SetCursorFont("no such font", "1 0 0", 128)
  VornTest.check(VornTest.logged("\nFont no such font is not exists."), "missing font")
  VornUI.SetCursorTexture("no such texture", "1 1", 255)
  VornTest.check(VornTest.logged("\nTexture no such texture is not exists."), "missing texture")
  VornAsset.LoadFont("cursorfont", "DejaVu Sans", 12)
  VornUI.SetCursorFont("cursorfont", "0 1 0", 255)
  VornTest.check(not VornTest.logged("Font cursorfont is not exists."), "found")
end)
