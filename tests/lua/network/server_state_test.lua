-- The world's environment-simulator kind from scripts: standalone, server or client.

VornTest.case("the kind switches, an unknown one changes nothing, the network off is standalone", function()
  VornTest.equal(VornWorld.GetServerState(), 0, "standalone at start")
  VornWorld.SetServerState(7)
  VornTest.equal(VornWorld.GetServerState(), 0, "an unknown kind")
  VornWorld.SetServerState(1)
  VornTest.equal(VornWorld.GetServerState(), 1, "server")
  VornTest.check(not VornWorld.SendTerrainUpdate("bob@local", 0, 0, 0, 10, 1), "no network to send on")
  VornWorld.SetServerState(2)
  VornTest.equal(VornWorld.GetServerState(), 2, "client")
  VornTest.wait(5) -- network steps without a server to send to
  VornNetwork.EnableNetwork(false, "", "")
  VornTest.equal(VornWorld.GetServerState(), 0, "switching the network off makes it standalone")
end)
