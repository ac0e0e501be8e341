-- VornMovie in no-device mode: the namespace, the recorder's idle rules, the encode method and
-- the write-path check of shot names.

VornTest.case("the namespace has its 14 names (TakeScreenShot is one overloaded name)", function()
  local names = 0
  for _, value in pairs(VornMovie) do
    if type(value) == "function" then names = names + 1 end
  end
  VornTest.equal(names, 14, "functions")
end)

VornTest.case("an idle recorder keeps its rules", function()
  VornTest.equal(VornMovie.IsInCaptureSession(), false, "idle")
  VornMovie.PauseCapture()
  VornTest.equal(VornMovie.IsInCaptureSession(), false, "pausing idle does nothing")
  VornMovie.SetMovieScreenSize(641, 479)
  local w, h = VornMovie.GetMovieScreenSize()
  VornTest.equal(w, 640, "width")
  VornTest.equal(h, 476, "height")
  VornMovie.SetCaptureGUI(true)
  VornTest.equal(VornMovie.CaptureGUI(), true, "capture GUI")
  VornMovie.SetCaptureGUI(false)
  VornTest.equal(VornMovie.BeginCapture("demo"), false, "no device, no movie")
  VornTest.equal(VornMovie.IsRecording(), false, "not recording")
  VornTest.equal(VornMovie.EndCapture(), true, "ending idle")
end)

VornTest.case("the encode method and the options dialog", function()
  VornTest.equal(VornMovie.GetEncodeMethod(), 0, "saved options, method 0")
  VornMovie.SetEncodeMethod(5)
  VornTest.equal(VornMovie.GetEncodeMethod(), -1, "the dialog is on")
  VornMovie.SetEncodeMethod(1)
  VornTest.equal(VornMovie.GetEncodeMethod(), 1, "method 1")
  VornMovie.SetEncodeMethod(0)
  VornTest.equal(VornMovie.GetEncodeMethod(), 0, "method 0")
end)

VornTest.case("shot names pass the write-path check", function()
  local before = VornTest.log()
  VornTest.equal(VornMovie.TakeScreenShot("../outside.png"), false, "refused")
  VornTest.check(VornTest.log() ~= before, "logged")
  VornTest.equal(VornMovie.TakeScreenShot("shot.png", 64, 32), false, "no device")
  VornTest.equal(VornMovie.TakeScreenShot(""), false, "no device, default name")
end)
