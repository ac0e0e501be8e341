-- device: gl
-- The auto camera steering the focused character with keys pushed through the window, as the
-- player's are: W walks it forward along its facing with the eye behind it, D turns it, the
-- wheel zooms out, and a key that the edit box in focus takes does not reach the camera.

local humanoid = VornAsset.LoadVornX("humanoid", "model/humanoid.x")

VornTest.case("keys steer the focused character through the camera", function()
  local walker = VornScene.CreateCharacter("steered", humanoid, "", true, 0.4, 0, 1)
  walker:SetPosition(10, 0, 10)
  walker:SetAlwaysSentient(true)
  VornScene.Attach(walker)
  walker:MakeSentient(true)
  walker:ToCharacter():SetFocus()
  VornCamera.FirstPerson(0, 4, 0.4)
  VornScene.EnableScene(true)
  VornTest.wait(2)
  local x0, _, z0 = walker:GetPosition()
  VornLuaTest.PushKey("W", true)
  VornTest.wait(4)
  VornLuaTest.PushKey("W", false)
  VornTest.wait(2)
  local x1, _, z1 = walker:GetPosition()
  VornTest.check(x1 - x0 > 1, "walked along its facing: " .. x0 .. " to " .. x1)
  VornTest.check(math.abs(z1 - z0) < 0.1, "straight on: " .. z0 .. " to " .. z1)
  local ex, _, ez = VornCamera.GetPosition()
  local ax, _, az = VornCamera.GetLookAtPosition()
  VornTest.check(ex < x1 - 2 and math.abs(ez - z1) < 0.1, "the eye behind: " .. ex .. ", " .. ez)
  VornTest.check(math.abs(ax - x1) < 0.1 and math.abs(az - z1) < 0.1, "looking at it")
  VornTest.wait(2)
  local x2 = walker:GetPosition()
  VornTest.check(math.abs(x2 - x1) < 0.05, "it stops when the key is up")

  local facing = walker:GetFacing()
  VornLuaTest.PushKey("D", true)
  VornTest.wait(2)
  VornLuaTest.PushKey("D", false)
  VornTest.wait(1)
  VornTest.check(walker:GetFacing() - facing > 0.5, "D turned it: " .. facing .. " to " ..
    walker:GetFacing())

  -- A wheel notch toward the user: ten percent farther.
  local function distance()
    local ex, ey, ez = VornCamera.GetPosition()
    local ax, ay, az = VornCamera.GetLookAtPosition()
    return math.sqrt((ex - ax) ^ 2 + (ey - ay) ^ 2 + (ez - az) ^ 2)
  end
  local near = distance()
  VornLuaTest.PushMouseWheel(-1)
  VornTest.wait(2)
  VornTest.check(math.abs(distance() - near * 1.1) < 0.01, "wheel: " .. near .. " to " .. distance())

  -- Keys typed into an edit box in focus stay there.
  local edit = VornUI.CreateUIObject("editbox", "steering.edit", "_lt", 10, 10, 200, 30)
  edit:AttachToRoot()
  edit:Focus()
  VornTest.wait(1)
  local x3, _, z3 = walker:GetPosition()
  VornLuaTest.PushKey("W", true)
  VornTest.wait(3)
  VornLuaTest.PushKey("W", false)
  VornTest.wait(1)
  local x4, _, z4 = walker:GetPosition()
  VornTest.check(math.abs(x4 - x3) + math.abs(z4 - z3) < 0.05, "the edit box took W")
end)
