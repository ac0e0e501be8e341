-- device: gl
-- The main road end to end on GL offscreen: the bootstrapper's main-loop script (this harness,
-- stepped every half second) makes a button by script; a click pushed at its centre runs the
-- bound script, which creates a character; the next frame draws it where the camera's
-- projection puts it (mainroad_check.sh reads the shots); a sequence controller walks it to a
-- point while the camera follows, and it is drawn where it stands there.
KRT.load("(gl)harness/road.lua")

VornTest.case("a button made by script, clicked, creates a character drawn the next frame", function()
  ROAD.start()
  VornTest.click(80, 220)
  local walker = ROAD.made()
  ROAD.shoot("made", walker)
  _G.ROAD_SHOT_MADE = true
end)

-- The cases run side by side: this one begins once the character is made and shot.
VornTest.case("a sequence walks it to a point while the camera follows", function()
  VornTest.check(VornTest.waitfor(function() return _G.ROAD_SHOT_MADE end, 200), "made first")
  local walker = VornScene.GetObject("road.walker")
  walker:SetAlwaysSentient(true)
  walker:MakeSentient(true) -- the simulator moves sentient characters
  VornCamera.ThirdPerson(0, 17, 0.35, 0) -- a follow mode: the camera keeps to the walker
  VornCamera.FollowObject(walker)
  VornTest.wait(10)
  local seq = walker:ToCharacter():GetSeqController()
  VornTest.check(seq:IsValid(), "the sequence controller")
  seq:BeginAddKeys()
  seq:WalkTo(12, 0, 0) -- from where it stands
  seq:EndAddKeys()
  local away = 0
  local arrived = VornTest.waitfor(function()
    local x, _, z = walker:GetPosition()
    local ax, _, az = VornCamera.GetLookAtPosition()
    away = math.max(away, math.sqrt((ax - x) ^ 2 + (az - z) ^ 2))
    return math.abs(x - (ROAD.x + 12)) < 0.1 and math.abs(z - ROAD.z) < 0.1
  end, 200)
  local x, _, z = walker:GetPosition()
  VornTest.check(arrived, string.format("arrived: at %.2f, %.2f", x, z))
  VornTest.check(away < 1, "the camera looked at the walker all the way: " .. away)
  ROAD.shoot("walked", walker)
end)
