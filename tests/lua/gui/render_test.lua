-- device: gl
-- What the GUI draws on GL offscreen: slow containers clip their children by scissor and, on a
-- device without the scissor test, by stencil; the cursor drawn by the GUI itself.

-- Both parts run in one case: cases run side by side and the mouse is shared.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end
local function pixel(x, y) return hex(VornLuaTest.ReadPixel(x, y)) end
-- The pixel when every channel is within 4 of the expected one's (edges are filtered), else
-- the pixel itself.
local function near(x, y, expected)
  local v, e = VornLuaTest.ReadPixel(x, y), tonumber(expected, 16)
  for shift = 0, 24, 8 do
    local a, b = math.floor(v / 2 ^ shift) % 256, math.floor(e / 2 ^ shift) % 256
    if math.abs(a - b) > 4 then return hex(v) end
  end
  return expected
end

VornTest.case("slow containers clip their children and the GUI can draw the cursor", function()
  VornLuaTest.ResizeWindow(800, 600)
  VornLuaTest.PushMouseMove(700, 500)
  local box = VornUI.CreateUIObject("container", "box", "_lt", 100, 100, 100, 100)
  box.fastrender = false
  box:AttachToRoot()
  -- A child far bigger than the box, and a sibling box beside it drawn after it.
  local big = VornUI.CreateUIObject("button", "big", "_lt", -50, -50, 400, 400)
  box:AddChild(big)
  local after = VornUI.CreateUIObject("button", "after", "_lt", 300, 100, 60, 40)
  after:AttachToRoot()
  VornTest.wait(2)
  local background = pixel(20, 20)
  for _, mode in ipairs({"scissor", "stencil"}) do
    VornLuaTest.SetClipMode(mode)
    VornTest.wait(2)
    VornTest.equal(pixel(150, 150), "FFC8C8C8", mode .. ": the child inside the box")
    VornTest.equal(pixel(250, 150), background, mode .. ": the child cut at the right edge")
    VornTest.equal(pixel(150, 230), background, mode .. ": the child cut at the bottom edge")
    VornTest.equal(pixel(330, 120), "FFC8C8C8", mode .. ": a later control drawn whole")
  end
  VornLuaTest.SetClipMode("scissor")
  VornUI.ResetUI()

  -- The cursor drawn by the GUI itself, with its hot spot at the mouse.
  VornLuaTest.SetRenderCursor(true)
  VornLuaTest.PushMouseMove(200, 200)
  VornTest.wait(2)
  local background = pixel(230, 230)
  -- The default arrow: black outline at the hot spot, white inside, clear beyond its tip.
  VornTest.equal(near(200, 200, "FF000000"), "FF000000", "outline at the hot spot")
  VornTest.equal(near(201, 205, "FFFFFFFF"), "FFFFFFFF", "white inside")
  VornTest.equal(pixel(215, 201), background, "clear beside the tip")
  -- A texture of the asset manager, tinted red, its whole size.
  VornTest.check(VornAsset.LoadTexture("white", "Texture/white.tga", 1):IsValid(), "loaded")
  VornUI.SetCursorTexture("white", "1 0 0", 255)
  VornUI.SetCursorFromFile(":IDR_DEFAULT_CURSOR", 4, 4)
  VornTest.wait(2)
  VornTest.equal(near(197, 197, "FFFF0000"), "FFFF0000", "the red square from the hot spot")
  VornTest.equal(near(203, 203, "FFFF0000"), "FFFF0000", "to its far corner")
  VornTest.equal(pixel(205, 205), background, "and no further")
  VornUI.ShowCursor(false)
  VornTest.wait(2)
  VornTest.equal(pixel(200, 200), background, "a hidden cursor is not drawn")
  VornUI.ShowCursor(true)
  VornLuaTest.SetRenderCursor(false)
  VornTest.wait(2)
  VornTest.equal(pixel(200, 200), background, "the desktop pointer only")
end)
