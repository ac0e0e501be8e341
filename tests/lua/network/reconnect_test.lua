-- Host B closes its connection to host A ("alice", started by reconnect_setup.sh), by a
-- type-113 message and by VornNetwork.CloseConnection; the next message to A connects and
-- logs in again, as the first one did.
local waitlog = VornTest.waitlogged -- (text): at most 10 seconds each

VornTest.case("a closed connection to a center connects again at the next message", function()
  StartBob()
  KRT.activate("@alice:script/ping.lua", {n = 1})
  VornTest.check(waitlog("pong 1 from @alice"), "the first message connects")

  local close = VornNetwork.CreateVornPacket()
  close:SetType(113)
  close:SetDestName("@alice")
  VornNetwork.PushPacket(close)
  VornTest.equal(VornNetwork.GetLocalNerveReceptorConnectWorldName(), "", "the world is left")
  KRT.activate("@alice:script/ping.lua", {n = 2})
  VornTest.check(waitlog("pong 2 from @alice"), "the message after a type-113 close connects again")

  VornNetwork.CloseConnection("@alice")
  VornTest.equal(VornNetwork.GetLocalNerveReceptorConnectWorldName(), "", "closed by name")
  KRT.activate("@alice:script/ping.lua", {n = 3})
  VornTest.check(waitlog("pong 3 from @alice"), "the message after CloseConnection connects again")
  KRT.activate("@alice:script/stop.lua", {})
  VornTest.wait(2)
end)
