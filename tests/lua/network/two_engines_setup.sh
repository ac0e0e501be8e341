# Starts host A ("alice"), a second engine process in ./alice, before this engine (host B,
# "bob") runs two_engines_test.lua. The ports are chosen here, free on 127.0.0.1.
set -eu
port="$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# The test gets A's port and the start of host B's side.
{
    echo "ALICE_PORT = $port"
    cat <<'LUA'
-- Host B ("bob") starts its network and learns where A is.
function StartBob()
  VornNetwork.SetNerveCenterAddress("127.0.0.1:0")
  VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
  VornNetwork.EnableNetwork(true, "bob", "pw")
  VornTest.check(VornNetwork.AddNamespaceRecord("alice", "127.0.0.1", ALICE_PORT) > 0, "address row")
end
LUA
    cat harness/test.lua
} >harness/test.lua.new
mv harness/test.lua.new harness/test.lua
mkdir -p alice/config alice/script
cat > alice/config/bootstrapper.xml <<XML
<?xml version="1.0" ?>
<MainGameLoop>(gl)script/main.lua</MainGameLoop>
XML
cat > alice/script/main.lua <<LUA
KRT.this(function()
  if started then return end
  started = true
  VornNetwork.SetNerveCenterAddress("127.0.0.1:$port")
  VornNetwork.SetNerveReceptorAddress("127.0.0.1:0")
  VornNetwork.EnableNetwork(true, "alice", "")
  VornNetwork.InsertAccountRecord("bob", "pw")
  log("alice is listening\r\n")
end)
LUA
cat > alice/script/ping.lua <<'LUA'
KRT.this(function()
  log("ping " .. msg.n .. " from " .. KRT.GetSourceName() .. "\r\n")
  KRT.activate(KRT.GetSourceName() .. ":script/pong.lua", {n = msg.n})
  KRT.activate("all:script/broadcast.lua", {text = "to all"})
  KRT.activate("carol:script/pong.lua", {n = 0})
end)
LUA
cat > alice/script/stop.lua <<'LUA'
KRT.this(function() log("alice stops\r\n"); VornGlobal.ExitApp() end)
LUA
# Host B's answers to A.
mkdir -p script
cat > script/pong.lua <<'LUA'
KRT.this(function() log("pong " .. msg.n .. " from " .. KRT.GetSourceName() .. "\r\n") end)
LUA
cat > script/broadcast.lua <<'LUA'
KRT.this(function() log("broadcast: " .. msg.text .. "\r\n") end)
LUA
. "$(dirname "$0")/../support/second_engine.sh"
start_second_engine alice "alice is listening"
