-- The AI rows of VornCharacter and the sequence and movie controller handles: controllers
-- switched by name, weak handles, keys and play modes, the movie clock's text, and movie files
-- kept where scripts may write.

local humanoid = VornAsset.LoadVornX("humanoid", "model/humanoid.x")

local function character(name)
  local o = VornScene.CreateCharacter(name, humanoid, "", true, 0.4, 0, 1)
  VornScene.Attach(o)
  return o, o:ToCharacter()
end

VornTest.case("every AI and controller name is bound", function()
  local c = VornScene.VornCharacter()
  for _, name in ipairs({"UseAIModule", "AssignAIController", "IsAIControllerEnabled",
      "GetMovieController", "GetSeqController", "CastEffect"}) do
    VornTest.check(c[name] ~= nil, "VornCharacter:" .. name)
  end
  local s = VornScene.VornSeqCtrler()
  for _, name in ipairs({"IsValid", "Save", "LoadByID", "LoadFromFile", "Create", "ToString",
      "GetSequenceID", "GetKeyPos", "SetKeyPos", "GetTotalKeys", "AdvanceKey", "BeginAddKeys",
      "EndAddKeys", "DeleteKeysRange", "GetPlayDirection", "SetPlayDirection", "GetInterval",
      "SetInterval", "GetStartPos", "SetStartPos", "GetStartFacing", "SetStartFacing",
      "GetPlayMode", "SetPlayMode", "GetMovingTimeout", "SetMovingTimeout", "Suspend", "Resume",
      "RunTo", "WalkTo", "MoveTo", "PlayAnim", "Wait", "Exec", "Pause", "Turn", "MoveForward",
      "MoveBack", "MoveLeft", "MoveRight", "Jump", "Goto", "Lable"}) do
    VornTest.check(s[name] ~= nil, "VornSeqCtrler:" .. name)
  end
  local m = VornScene.VornMovieCtrler()
  for _, name in ipairs({"IsValid", "GetTime", "SetTime", "Play", "Record", "Suspend", "Resume",
      "RecordNewDialog", "RecordNewAction", "GetOffsetPosition", "SetOffsetPosition",
      "SaveMovie", "LoadMovie"}) do
    VornTest.check(m[name] ~= nil, "VornMovieCtrler:" .. name)
  end
  VornTest.check(not s:IsValid() and not m:IsValid(), "new handles are invalid")
  VornTest.equal(m:GetTime(""), "0", "an invalid movie's time")
  VornTest.equal(s:GetTotalKeys(), 0, "an invalid sequence's keys")
end)

VornTest.case("controllers switch by name", function()
  local o, c = character("switcher")
  VornTest.check(not c:IsAIControllerEnabled("follow"), "no module yet")
  c:AssignAIController("follow", "false")
  VornTest.check(not c:IsAIControllerEnabled("follow"), "false creates no follow controller")
  c:AssignAIController("follow", "leader 2")
  VornTest.check(c:IsAIControllerEnabled("follow"), "following")
  c:AssignAIController("follow", "false")
  VornTest.check(not c:IsAIControllerEnabled("follow"), "false suspends it")
  c:AssignAIController("face", "yes")
  VornTest.check(not c:IsAIControllerEnabled("face"), "face needs exactly true")
  c:AssignAIController("face", "true")
  VornTest.check(c:IsAIControllerEnabled("face"), "face tracking")
  c:AssignAIController("movie", nil)
  VornTest.check(c:IsAIControllerEnabled("movie"), "anything but false enables the movie")
  c:AssignAIController("movie", "false")
  c:AssignAIController("movie", "true")
  VornTest.check(not c:IsAIControllerEnabled("movie"), "re-enabling does not resume")
  c:AssignAIController("other", "true")
  VornTest.check(not c:IsAIControllerEnabled("other"), "an unknown kind")
  VornScene.Delete(o)
end)

VornTest.case("controller handles are weak", function()
  local o, c = character("holder")
  local s, again = c:GetSeqController(), c:GetSeqController()
  s:SetInterval(0.25)
  VornTest.equal(again:GetInterval(), 0.25, "two handles on one controller")
  local m = c:GetMovieController()
  VornTest.check(m:IsValid(), "a movie controller")
  c:UseAIModule("NULL")
  VornTest.check(not s:IsValid() and not m:IsValid(), "gone with the module")
  VornTest.equal(s:GetKeyPos(), 0, "a stale handle answers the neutral result")
  s = c:GetSeqController()
  VornTest.check(s:IsValid(), "a new module and controller")
  VornScene.Delete(o)
  VornTest.check(not s:IsValid(), "gone with the character")
  s:BeginAddKeys() -- harmless
  VornTest.check(not c:GetSeqController():IsValid(), "no character, no controller")
end)

VornTest.case("sequence keys, ranges and play modes", function()
  local o, c = character("keys")
  local s = c:GetSeqController()
  s:PlayAnim("wave")
  VornTest.equal(s:GetTotalKeys(), 0, "PlayAnim outside a batch adds nothing")
  local function five()
    s:BeginAddKeys()
    s:Lable("top")
    s:PlayAnim("wave")
    s:PlayAnim(3)
    s:Wait(1)
    s:Turn(1.5)
    s:Goto("top")
    s:EndAddKeys()
  end
  five()
  VornTest.equal(s:GetTotalKeys(), 5, "five keys")
  VornTest.check(s:DeleteKeysRange(1, 3), "1 to 3")
  VornTest.equal(s:GetTotalKeys(), 3, "keys 1 and 2 went")
  VornTest.check(not s:DeleteKeysRange(0, 3), "to the count is refused")
  VornTest.check(s:DeleteKeysRange(0, -1), "all")
  VornTest.equal(s:GetTotalKeys(), 0, "none left")
  s:SetPlayMode(3)
  VornTest.check(not s:GetPlayDirection(), "mode 3 plays backward")
  s:SetPlayMode(1)
  VornTest.check(s:GetPlayDirection(), "mode 1 forward")
  VornTest.check(s:Save(true) and s:LoadByID(1) and s:LoadFromFile("x"), "no-op loads")
  VornTest.equal(s:Create("a", "b", "c", true), 0, "Create")
  VornTest.equal(s:GetSequenceID(), 0, "the sequence id")
  s:SetStartPos(1, 2, 3)
  local x, y, z = s:GetStartPos()
  VornTest.check(x == 1 and y == 2 and z == 3, "the start position")
  s:EndAddKeys() -- without BeginAddKeys: harmless
  VornScene.Delete(o)
end)

VornTest.case("RunTo outside a batch moves the character at once", function()
  local o, c = character("runner")
  o:SetPosition(100, 0, 100)
  o:SetAlwaysSentient(true)
  o:MakeSentient(true)
  VornScene.EnableScene(true)
  c:GetSeqController():RunTo(1, 0, 0)
  VornTest.check(VornTest.waitfor(function()
    local px = o:GetPosition()
    return math.abs(px - 101) < 0.01
  end, 200), "one unit along x")
  VornScene.Delete(o)
end)

VornTest.case("the movie clock as text, play mode and movie files", function()
  local o, c = character("actor")
  local m = c:GetMovieController()
  m:SetTime(3725.9)
  VornTest.equal(m:GetTime(""), "3725", "whole seconds")
  VornTest.equal(m:GetTime("%H:%M:%S"), "01:02:05", "hours, minutes and seconds")
  m:SetTime(75)
  VornTest.equal(m:GetTime("%H:%M:%S"), "00:01:15", "75 s")
  m:Play()
  VornTest.check(not m:RecordNewAction("wave"), "play mode records nothing")
  m:Record()
  VornTest.check(m:RecordNewAction("wave"), "record mode records")
  m:RecordNewDialog("hello \"there\"")
  m:SaveMovie("../outside.txt")
  VornTest.check(VornTest.logged("security alert"), "a path out is refused")
  m:Record()
  m:SaveMovie("movie/kept.txt") -- ai_check.sh reads it
  m:LoadMovie("movie/kept.txt pos(1,0,2)")
  local ox, oy, oz = m:GetOffsetPosition()
  local px, py, pz = o:GetPosition()
  VornTest.check(ox == px + 1 and oz == pz + 2, "offset from where it stands")
  VornScene.Delete(o)
end)
