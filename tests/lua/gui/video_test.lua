-- device: gl
-- A video control on GL offscreen plays a real file: a 320 x 240 video of a red and a blue half
-- fills a 640 x 480 control, black while stopped.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end

-- "red", "blue", "black" or the hex colour of the back buffer at (x, y); the video's colours
-- come through its YUV source within a few steps.
local function colour(x, y)
  local v = VornLuaTest.ReadPixel(x, y)
  if v < 0 then return tostring(v) end
  local r, g, b = math.floor(v / 65536) % 256, math.floor(v / 256) % 256, v % 256
  local function near(c, want) return math.abs(c - want) <= 8 end
  if near(r, 255) and near(g, 0) and near(b, 0) then return "red" end
  if near(r, 0) and near(g, 0) and near(b, 255) then return "blue" end
  if r == 0 and g == 0 and b == 0 then return "black" end
  return hex(v)
end

VornTest.case("a played video fills its control; stopped it is black", function()
  VornLuaTest.ResizeWindow(800, 600)
  local v = VornUI.CreateUIObject("video", "screen", "_lt", 0, 0, 640, 480)
  v:AttachToRoot()
  VornTest.wait(2)
  VornTest.equal(colour(320, 240), "black", "black before a file")
  VornTest.equal(v:LoadFile("movie/halves.avi"), true, "loaded")
  VornTest.check(math.abs(v:GetVideoDuration() - 3) < 0.2, "duration " .. v:GetVideoDuration())
  VornTest.equal(v:GetVideoPos(), 0, "stopped at 0")
  v:PlayVideo()
  VornTest.check(VornTest.waitfor(function()
    return colour(300, 240) == "red"
  end, 60), "the red half reaches x 300: " .. colour(300, 240))
  VornTest.equal(colour(340, 240), "blue", "the blue half from x 320")
  VornTest.equal(colour(630, 470), "blue", "to the corner")
  VornTest.check(colour(700, 240) ~= "blue", "nothing beside it")
  VornTest.equal(v:SeekVideo(50), true, "seek")
  VornTest.check(v:GetVideoPos() > 1, "position after seeking " .. v:GetVideoPos())
  v:PauseVideo()
  VornTest.wait(2)
  VornTest.equal(colour(300, 240), "red", "paused shows the frame")
  v:StopVideo()
  VornTest.wait(2)
  VornTest.equal(colour(300, 240), "black", "stopped is black")
end)
