-- Two engine processes on 127.0.0.1: host A ("alice", started by two_engines_setup.sh on
-- ALICE_PORT) runs a center; this engine, host B ("bob"), has an address-book row for A.

-- Waits until the log holds the text; the whole exchange is bounded to 10 seconds.
local deadline = nil
local function waitlog(text)
  deadline = deadline or VornGlobal.timeGetTime() + 10000
  while not VornTest.logged(text) do
    if VornGlobal.timeGetTime() > deadline then return false end
    VornTest.wait(1)
  end
  return true
end

VornTest.case("an activation waits for the login, is answered and refused code is not run", function()
  VornNetwork.SetNerveCenterAddress("127.0.0.1:0")
  VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
  VornNetwork.EnableNetwork(true, "bob", "pw")
  VornTest.check(VornNetwork.AddNamespaceRecord("alice", "127.0.0.1", ALICE_PORT) > 0, "address row")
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
