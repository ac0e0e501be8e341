-- Two engine processes on 127.0.0.1 share a world: host A ("alice", started by envsim_setup.sh
-- on ALICE_PORT, its cases in envsim_alice.lua) is the environment-simulator server and this
-- engine, host B ("bob"), its client.

local function within(seconds, condition)
  local deadline = VornGlobal.timeGetTime() + seconds * 1000
  while not condition() do
    if VornGlobal.timeGetTime() > deadline then return false end
    VornTest.wait(1)
  end
  return true
end

VornTest.case("B's player appears on A, A's character on B, and terrain edits travel", function()
  VornScene.CreateWorld("flat", 1000, VornWorld.NewEmptyWorld(nil, 500, 2))
  VornScene.EnableScene(true)
  VornWorld.SetServerState(2)
  VornTest.equal(VornWorld.GetServerState(), 2, "client")
  VornNetwork.SetNerveCenterAddress("127.0.0.1:0")
  VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
  VornNetwork.EnableNetwork(true, "bob", "pw")
  VornTest.check(VornNetwork.AddNamespaceRecord("alice", "127.0.0.1", ALICE_PORT) > 0, "address row")
  KRT.activate("@alice:script/hello.lua", {})
  VornTest.check(within(10, function()
    return VornNetwork.GetLocalNerveReceptorConnectWorldName() == "alice"
  end), "logged in to A")

  -- The player is named apart from the login.
  local player = VornScene.CreateCharacter("bob_hero", VornAsset.LoadVornX("", "model/humanoid.x"), "",
    true, 0.4, 0, 1)
  player:SetPosition(100, 0, 110)
  VornScene.Attach(player)
  VornLuaTest.SetCurrentPlayer(player)
  player:SetAlwaysSentient(true)
  player:MakeSentient(true)
  player:ToCharacter():MoveTo(10, 0, 0)

  local alice = VornScene.GetObject("<OPC>alice_hero")
  VornTest.check(within(10, function()
    alice = VornScene.GetObject("<OPC>alice_hero")
    return alice:IsValid()
  end), "A's character appears")
  local x, _, z = alice:GetPosition()
  VornTest.check(math.abs(x - 105) < 0.05 and math.abs(z - 120) < 0.05, "at its place: " .. x .. ", " .. z)
  VornTest.wait(10)
  VornTest.check(not VornScene.GetObject("<OPC>bob"):IsValid(), "no copy of the player by its login")
  VornTest.check(not VornScene.GetObject("<OPC>bob_hero"):IsValid(), "nor by its name")

  -- A damaged update (recordBits 0) is refused by A, which goes on.
  local body = string.char(200, 0, 0, 0, 64, 0, 0, 0)
  local p = VornNetwork.CreateVornPacket()
  p:SetType(103)
  p:SetDestName("@alice")
  p:SetDataAndSize(body, #body)
  VornNetwork.PushPacket(p)

  VornTest.check(within(10, function() return VornTerrain.GetElevation(300, 300) > 1 end),
    "A's raised patch reaches B")
  VornTest.equal(VornTerrain.GetElevation(350, 350), 0, "the rest stays flat")
  VornTest.check(VornScene.GetObject("<OPC>alice_hero"):IsValid(), "A's character stays")
end)
