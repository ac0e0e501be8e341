-- Host A ("alice") of envsim_test.lua: the environment-simulator server that host B logs in to.
local function within(seconds, condition)
  local deadline = VornGlobal.timeGetTime() + seconds * 1000
  while not condition() do
    if VornGlobal.timeGetTime() > deadline then return false end
    VornTest.wait(1)
  end
  return true
end

local function position(o)
  local x, y, z = o:GetPosition()
  return x, y, z
end

VornTest.case("A serves B's character, refuses damage, sends terrain and forgets B", function()
  VornScene.CreateWorld("flat", 1000, VornWorld.NewEmptyWorld(nil, 500, 2))
  VornScene.EnableScene(true)
  VornTest.check(VornWorld.SetServerState(1) == nil, "no result")
  VornTest.equal(VornWorld.GetServerState(), 1, "server")
  local hero = VornScene.CreateCharacter("alice_hero", VornAsset.LoadVornX("", "model/humanoid.x"), "",
    true, 0.4, 0, 1)
  hero:SetPosition(105, 0, 120)
  VornScene.Attach(hero)
  VornNetwork.SetNerveCenterAddress("127.0.0.1:" .. ALICE_PORT)
  VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
  VornNetwork.EnableNetwork(true, "alice", "")
  VornNetwork.InsertAccountRecord("bob", "pw")
  log("alice serves\r\n")

  -- B's player walks from (100, 0, 110) toward (110, 0, 110).
  local bob = VornScene.GetObject("<OPC>bob")
  VornTest.check(within(10, function()
    bob = VornScene.GetObject("<OPC>bob")
    return bob:IsValid()
  end), "B's character appears")
  VornTest.check(bob:IsOPC(), "a network character")
  local x, _, z = position(bob)
  VornTest.check(x > 99.9 and x < 110.1 and math.abs(z - 110) < 0.05, "at B's place: " .. x .. ", " .. z)
  VornTest.check(within(5, function()
    local x2 = position(bob)
    return math.abs(x2 - x) > 0.2
  end), "and moving")

  VornTest.check(VornTest.waitlogged("a damaged character update from bob was dropped", 10),
    "B's damaged update is refused")

  VornTerrain.GaussianHill(300, 300, 20, 5, 0.1, 0.5)
  VornTest.check(VornTerrain.GetElevation(300, 300) > 1, "a raised patch")
  VornTest.check(not VornWorld.SendTerrainUpdate("bob@local", 300, 0, 300, 0, 1), "no radius")
  VornTest.check(VornWorld.SendTerrainUpdate("bob@local", 300, 0, 300, 20, 1), "sent")
  log("terrain sent\r\n")

  VornTest.check(within(8, function() return not bob:IsValid() end), "B's character leaves with B")
  log("bob's character was deleted\r\n")
end)
