-- device: gl
-- VornUIGraphics and VornUIPen on GL offscreen: pens, recorded steps seen in the pixels of a
-- 64 x 64 render target, the root rendering invalidated drawings, saving under the path rule
-- and handles that outlive ResetUI.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end

local target = VornAsset.LoadRenderTarget("gdi_target", 64, 64)

local function pixel(x, y) return hex(VornLuaTest.ReadTexturePixel(target, x, y)) end

VornTest.case("the names are bound", function()
  VornTest.check(type(VornUI.CreateGraphics) == "function", "CreateGraphics")
  VornTest.check(type(VornUI.GetGraphics) == "function", "GetGraphics")
  local g = VornUI.CreateGraphics("names")
  for _, name in ipairs({"SetRenderTarget", "GetRenderTarget", "Render", "GetCurrentPen",
      "SetCurrentPen", "CreatePen", "GetPen", "Clear", "DrawLine", "DrawPoint", "SaveAs",
      "LoadFromTexture", "GetDiskTexture", "Undo", "Redo", "Reset", "IsValid"}) do
    VornTest.check(type(g[name]) == "function", "VornUIGraphics:" .. name)
  end
  VornTest.equal(g.invalidate, false, "not invalidated at creation")
  local pen = g:GetCurrentPen()
  VornTest.check(type(pen.IsValid) == "function", "VornUIPen:IsValid")
  VornTest.check(VornUI.GetGraphics("names"):IsValid(), "found by name")
  VornTest.check(not VornUI.GetGraphics("never made"):IsValid(), "unknown name")
end)

VornTest.case("pen colour, transparency, width and texture", function()
  local g = VornUI.CreateGraphics("pens")
  local pen = g:GetCurrentPen()
  VornTest.equal(pen.color, "0 0 0", "default colour")
  VornTest.equal(pen.transparency, 255, "default opaque")
  VornTest.equal(pen.width, 1, "default width")
  pen.color = "10 20 30"
  VornTest.equal(pen.color, "10 20 30", "colour")
  VornTest.equal(pen.transparency, 255, "still opaque")
  pen.transparency = 0
  VornTest.equal(pen.transparency, 0, "transparent")
  VornTest.equal(pen.color, "10 20 30", "colour kept")
  pen.transparency = 0x1FF
  VornTest.equal(pen.transparency, 255, "the low byte")
  pen.color = "266 -1 7"
  VornTest.equal(pen.color, "10 255 7", "low bytes of the numbers")
  pen.color = "1 2"
  VornTest.equal(pen.color, "255 255 255", "fewer than three numbers give white")
  pen.width = 3.5
  VornTest.equal(g:GetCurrentPen().width, 3.5, "changed in place")
  VornTest.equal(pen.texture, "", "no texture")
  pen.texture = "Texture/brush.png"
  VornTest.equal(pen.texture, "Texture/brush.png", "texture key")
  pen.texture = nil
  VornTest.equal(pen.texture, "", "nil removes it")
  pen.texture = "Texture/brush.png"
  pen.texture = ""
  VornTest.equal(pen.texture, "", "the empty name removes it")

  local a = g:CreatePen("thick")
  local b = g:CreatePen("thick")
  a.width = 9
  VornTest.equal(b.width, 9, "the same pen twice")
  VornTest.check(g:GetPen("thick"):IsValid(), "found")
  local none = g:GetPen("thin")
  VornTest.check(not none:IsValid(), "never created")
  VornTest.equal(none.width, 0, "neutral width")
  VornTest.equal(none.color, "", "neutral colour")
  none.width = 4
  g:SetCurrentPen(a)
  VornTest.equal(pen.width, 9, "the current pen takes a copy")
  a.width = 2
  VornTest.equal(pen.width, 9, "a copy, not a link")
  g:SetCurrentPen(none)
  VornTest.equal(pen.width, 9, "an invalid pen changes nothing")
end)

VornTest.case("render targets only, and the recorded steps in the pixels", function()
  local g = VornUI.CreateGraphics("pad")
  VornTest.check(not g:GetRenderTarget():IsValid(), "no target yet")
  g:SetRenderTarget(target)
  VornTest.check(g:GetRenderTarget():equals(target), "target")
  local plain = VornAsset.LoadTexture("plain", "Texture/plain.png", 1)
  g:SetRenderTarget(plain)
  VornTest.check(VornTest.logged(
    "error:VornUIGraphics::SetRenderTarget->input must be a texture of render target"), "logged")
  VornTest.check(g:GetRenderTarget():equals(target), "the old target kept")

  -- Two numbers: an opaque white clear; three: a transparent clear of that colour.
  g:Clear("1 2")
  g:Render()
  VornTest.equal(pixel(5, 5), "FFFFFFFF", "opaque white")
  g:Clear("10 20 30")
  g:Render()
  VornTest.equal(pixel(5, 5), "000A141E", "transparent colour")
  -- Equal end points record one point step.
  g:DrawLine(5, 5, 5, 5)
  g:Render()
  VornTest.equal(pixel(5, 5), "FF000000", "a dot")
  g:Undo(1)
  g:Render()
  VornTest.equal(pixel(5, 5), "000A141E", "undone: only the clear before it")
  -- A line counts two steps: one undo leaves its start as a square dot of the pen's width.
  g:GetCurrentPen().width = 4
  g:DrawLine(20, 20, 40, 20)
  g:Undo(1)
  g:Redo(1)
  g:Render()
  VornTest.equal(pixel(20, 20), "FF000000", "the start dot")
  VornTest.equal(pixel(21, 21), "FF000000", "the dot is 4 wide")
  VornTest.equal(pixel(30, 20), "000A141E", "the rest of the line is gone; redo does nothing")
  g:Undo(-1)
  g:Undo(0)
  g:Render()
  VornTest.equal(pixel(20, 20), "FF000000", "0 and -1 undo nothing")
  g:Reset()
  VornTest.equal(g.invalidate, true, "Reset invalidates")
  g.invalidate = false
end)

VornTest.case("the root renders an invalidated drawing once at the end of its frame", function()
  -- Larger than the window: the GUI's clipping to the screen must not cut the drawing.
  local t2 = VornAsset.LoadRenderTarget("gdi_frame", 1024, 1024)
  local g = VornUI.CreateGraphics("framed")
  g:SetRenderTarget(t2)
  g:Clear("1 1")
  g:GetCurrentPen().color = "255 0 0"
  g:GetCurrentPen().width = 8
  g:DrawPoint(32, 32)
  g:DrawPoint(1000, 1000)
  VornTest.wait(2)
  VornTest.check(hex(VornLuaTest.ReadTexturePixel(t2, 32, 32)) ~= "FFFF0000",
    "recording alone draws nothing")
  g.invalidate = true
  VornTest.check(VornTest.waitfor(function() return not g.invalidate end, 10), "flag cleared")
  VornTest.equal(hex(VornLuaTest.ReadTexturePixel(t2, 32, 32)), "FFFF0000", "drawn")
  VornTest.equal(hex(VornLuaTest.ReadTexturePixel(t2, 2, 2)), "FFFFFFFF", "cleared")
  VornTest.equal(hex(VornLuaTest.ReadTexturePixel(t2, 1000, 1000)), "FFFF0000", "drawn far out")
  VornTest.equal(hex(VornLuaTest.ReadTexturePixel(t2, 1020, 1020)), "FFFFFFFF", "cleared far out")
  _G.framed_done = true
end)

VornTest.case("SaveAs writes inside the working folder only", function()
  local t3 = VornAsset.LoadRenderTarget("gdi_save", 64, 64)
  local g = VornUI.CreateGraphics("saved")
  VornTest.equal(g:SaveAs("early.png"), false, "no target, no file")
  g:SetRenderTarget(t3)
  g:Clear("1 1")
  g:Render()
  VornTest.equal(g:SaveAs("pad.png"), true, "saved")
  VornTest.check(VornIO.DoesFileExist("pad.png", false), "file written")
  VornTest.check(g:GetDiskTexture():IsValid(), "the file is the background")
  VornTest.equal(g:SaveAs("../outside.png"), false, "refused")
  VornTest.check(VornTest.logged("security alert: some one is telling the engine to save " ..
    "graphics to ../outside.png"), "security alert")
  VornTest.check(not VornIO.DoesFileExist("../outside.png", false), "no file outside")
  VornTest.equal(g:LoadFromTexture(VornAsset.VornAssetObject()), false, "an invalid texture")
end)

VornTest.case("handles of drawings deleted by ResetUI are harmless", function()
  -- Cases run side by side: the frames of the case above come first.
  VornTest.check(VornTest.waitfor(function() return _G.framed_done end, 60), "after the frames")
  local g = VornUI.CreateGraphics("doomed")
  local pen = g:GetCurrentPen()
  g:SetRenderTarget(target)
  VornUI.ResetUI()
  VornTest.check(not g:IsValid(), "drawing handle invalid")
  VornTest.check(not pen:IsValid(), "pen handle invalid")
  VornTest.check(not VornUI.GetGraphics("doomed"):IsValid(), "gone from the map")
  g:DrawLine(0, 0, 10, 10)
  g:Clear("0 0 0")
  g:Render()
  g:Undo(1)
  g:Reset()
  g.invalidate = true
  VornTest.equal(g.invalidate, false, "neutral flag")
  VornTest.equal(g:SaveAs("late.png"), false, "nothing saved")
  VornTest.check(not g:GetRenderTarget():IsValid(), "no target")
  VornTest.check(not g:CreatePen("p"):IsValid(), "no pen")
  pen.width = 5
  VornTest.equal(pen.width, 0, "neutral pen")
  VornTest.check(VornTest.logged("warning: VornUIGraphics.DrawLine on an invalid handle"), "warned")
  VornTest.check(VornUI.CreateGraphics("doomed"):IsValid(), "a new drawing under the name")
end)
