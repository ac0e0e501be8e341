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
cd alice
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    timeout 20 "$engine" d3d=\"true\" bootstrapper=\"config/bootstrapper.xml\" \
    luatest=\"harness/alice.lua\" </dev/null >engine.out 2>&1 &
echo $! > pid
# Host A is up once it serves: at most 10 seconds.
i=0
while ! grep -q "alice serves" log.txt 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        echo "host A did not start"
        cat engine.out log.txt
        exit 1
    fi
    sleep 0.1
done
