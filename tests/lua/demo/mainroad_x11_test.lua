-- device: gl
-- The main road in a window under Xvfb: the button is clicked with a real mouse through the X
-- server and the frame is shot with the engine's own screen-shot key (F11), both by the
-- set-up's xdotool driver; mainroad_x11_check.sh reads the shot.
KRT.load("(gl)harness/road.lua")

VornTest.case("a real click makes the character and F11 shoots it where it stands", function()
  ROAD.start()
  log("x11-click 80 220\r\n")
  local walker = ROAD.made()
  local x0, y0, x1, y1 = ROAD.projectedBox(walker)
  log(string.format("road-shot F11 %d %d %d %d\r\n", x0, y0, x1, y1))
  log("x11-key F11\r\n")
  local function shots()
    local found = VornIO.SearchFiles("Screen Shots/", "vornengine_*.jpg", "", 0, 10, 0)
    local n = found:GetNumOfResult()
    found:Release()
    return n
  end
  VornTest.check(VornTest.waitfor(function() return shots() == 1 end, 40), "one F11 shot")
end)
