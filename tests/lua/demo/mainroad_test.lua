-- device: gl
-- The main road end to end on GL offscreen: the bootstrapper's main-loop script (this harness,
-- stepped every half second) makes a button by script; a click pushed at its centre runs the
-- bound script, which creates a character; the next frame draws it where the camera's
-- projection puts it (mainroad_check.sh reads the shots); a sequence controller walks it to a
-- point while the camera follows.
KRT.load("(gl)harness/road.lua")

VornTest.case("a button made by script, clicked, creates a character drawn the next frame", function()
  ROAD.start()
  VornTest.click(80, 220)
  local walker = ROAD.made()
  ROAD.shoot("made", walker)
end)
