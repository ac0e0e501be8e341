-- Two engine processes on 127.0.0.1: host A ("alice", started by two_engines_setup.sh on
-- ALICE_PORT) runs a center; this engine, host B ("bob"), has an address-book row for A.

local waitlog = VornTest.waitlogged -- (text): at most 10 seconds each

VornTest.case("an activation waits for the login, is answered and refused code is not run", function()
  StartBob()
  -- The first message waits for the connection and the login.
  KRT.activate("@alice:script/ping.lua", {n = 1})
  VornTest.check(waitlog("pong 1 from @alice"), "A answers to the source name")
  VornTest.check(waitlog("broadcast: to all"), "A's broadcast reaches B")
  VornTest.equal(VornNetwork.GetLocalNerveReceptorConnectWorldName(), "alice", "logged in")

  -- Code that is not pure data is refused on A, which keeps running and answers again.
  local function u16(n) return string.char(n % 256, math.floor(n / 256)) end
  local file, code = "script/ping.lua", 'msg = {n = 2} print("owned")'
  local body = string.char(100, 0, 0, 0) .. u16(#file + 1) .. file .. "\0" .. u16(#code + 1) .. code .. "\0"
  local p = VornNetwork.CreateVornPacket()
  p:SetType(100)
  p:SetDestName("@alice")
  p:SetDataAndSize(body, #body)
  VornNetwork.PushPacket(p)
  KRT.activate("@alice:script/ping.lua", {n = 3})
  VornTest.check(waitlog("pong 3 from @alice"), "A still answers")
  VornTest.check(not VornTest.logged("pong 2"), "the refused code did not run")
  KRT.activate("@alice:script/stop.lua", {})
  VornTest.wait(2) -- the stop message leaves before this engine exits
end)
