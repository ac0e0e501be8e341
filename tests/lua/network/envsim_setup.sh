# Host A ("alice", an environment-simulator server) is a second engine process in ./alice that
# runs alice.lua with the same harness; this engine, host B ("bob"), is its client. Each makes
# its flat world and the humanoid model. The port is chosen here, free on 127.0.0.1.
set -eu
engine="${VORN_ENGINE:?the engine path}"
here="$(dirname "$0")"
port="$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
{
    echo "ALICE_PORT = $port"
    cat harness/test.lua
} >harness/test.lua.new
mv harness/test.lua.new harness/test.lua
mkdir -p model alice/harness alice/config alice/script
"$(dirname "$engine")/vorn_modelgen" model
cp -r model alice/
cp harness/harness.lua harness/runner.lua alice/harness/
{
    echo "ALICE_PORT = $port"
    cat "$here/envsim_alice.lua"
} >alice/harness/alice.lua
cat > alice/config/bootstrapper.xml <<XML
<?xml version="1.0" ?>
<MainGameLoop>(gl)harness/runner.lua</MainGameLoop>
XML
cat > alice/script/hello.lua <<'LUA'
KRT.this(function() log("hello from " .. KRT.GetSourceName() .. "\r\n") end)
LUA
. "$here/../support/second_engine.sh"
SECOND_ENGINE_SECONDS=20
start_second_engine alice "alice serves" luatest=\"harness/alice.lua\"
