-- device: gl
-- Screen shots and movies of the engine on GL offscreen: F11 through the window's event queue,
-- VornMovie shots and a movie session with its frame on the screen. shots_check.sh reads the
-- files with identify, convert and ffprobe.

local function hex(v) return v < 0 and tostring(v) or string.format("%08X", v) end

-- Lines the check script reads: "shot-pixel x y ARGB".
local function note(x, y)
  log(string.format("shot-pixel %d %d %s\r\n", x, y, hex(VornLuaTest.ReadPixel(x, y))))
end

VornTest.case("F11 shoots the frame, shots are named, typed and resized", function()
  local b = VornUI.CreateUIObject("button", "mark", "_lt", 100, 100, 120, 40)
  b:AttachToRoot()
  VornLuaTest.ResizeWindow(1022, 767)
  VornTest.check(VornTest.waitfor(function() return VornLuaTest.ReadPixel(1021, 766) >= 0 end, 20),
    "the back buffer follows the window")
  VornTest.wait(2)
  VornTest.equal(hex(VornLuaTest.ReadPixel(160, 120)), "FFC8C8C8", "the button is drawn")
  note(160, 120)
  note(50, 50)
  -- Three presses in one frame: at least two fall in the same second.
  for i = 1, 3 do
    VornLuaTest.PushKey("F11", true)
    VornLuaTest.PushKey("F11", false)
  end
  VornTest.wait(2)
  VornTest.equal(VornMovie.TakeScreenShot("x.jpeg"), true, "a shot by name")
  VornTest.equal(VornMovie.TakeScreenShot("small.png", 64, 32), true, "a resized shot")
  VornTest.equal(VornMovie.TakeScreenShot("wide.png", 0, 100), true, "a zero width keeps the size")
  b.visible = false
  _G.shotsDone = true
end)

VornTest.case("a movie session draws into the movie and frames it on the screen", function()
  -- Cases run side by side: the session starts once the shots are taken.
  VornTest.check(VornTest.waitfor(function() return _G.shotsDone end, 200), "shots taken")
  VornTest.equal(VornMovie.BeginCapture("demo"), true, "started")
  VornTest.equal(VornMovie.BeginCapture("other"), true, "a running session stays")
  VornMovie.SetMovieScreenSize(320, 240)
  local w, h = VornMovie.GetMovieScreenSize()
  VornTest.equal(w, 640, "the size stays during a session")
  VornTest.equal(h, 480, "height")
  VornTest.wait(10)
  VornTest.equal(hex(VornLuaTest.ReadPixel(3, 300)), "FFFF0000", "red frame while recording")
  VornTest.check(hex(VornLuaTest.ReadPixel(20, 300)) ~= "FFFF0000", "7 pixels wide")
  VornMovie.PauseCapture()
  VornTest.equal(VornMovie.IsRecording(), false, "paused: not recording")
  VornTest.equal(VornMovie.IsInCaptureSession(), true, "paused: in the session")
  VornTest.wait(2)
  VornTest.equal(hex(VornLuaTest.ReadPixel(3, 300)), "FF00FFFF", "cyan frame while paused")
  log("movie-file " .. VornMovie.GetMovieFileName() .. "\r\n")
  VornTest.equal(VornMovie.EndCapture(), true, "ended")
  VornTest.equal(VornMovie.IsInCaptureSession(), false, "idle")
  VornTest.wait(2)
  VornTest.check(hex(VornLuaTest.ReadPixel(3, 300)) ~= "FFFF0000", "no frame after the session")
end)
