# Two demo instances on 127.0.0.1: "alice", a second engine process in ./alice started here,
# and this engine, "bob". Each has its own config/local.ini (its center's port, free here) and
# a config/chat.ini naming the other; both run the content's demo_gui.lua. Alice answers the
# first line she hears from bob and stops when he says "bye".
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
free() { python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
alice_port="$(free)"
bob_port="$(free)"
instance() { # folder name port peer peer_port
    mkdir -p "$1/config" "$1/script" "$1/Texture"
    cp "$here/../../../content/script/demo_gui.lua" "$here/../../../content/script/config.lua" "$1/script/"
    cp "$here/../../../content/Texture/dxutcontrols.dds" "$1/Texture/"
    printf 'Local IP = 127.0.0.1\nLocal Nerve Center Port = %s\nLocal Nerve Receptor Port = 0\n' "$3" \
        >"$1/config/local.ini"
    printf 'Name = %s\nPassword = a shared secret\nPeer = %s\nPeer IP = 127.0.0.1\nPeer Port = %s\n' \
        "$2" "$4" "$5" >"$1/config/chat.ini"
}
instance . bob "$bob_port" alice "$alice_port"
instance alice alice "$alice_port" bob "$bob_port"
cat > alice/config/bootstrapper.xml <<XML
<?xml version="1.0" ?>
<MainGameLoop>(gl)script/main.lua</MainGameLoop>
XML
cat > alice/script/main.lua <<'LUA'
KRT.this(function()
  if not DemoGui then
    KRT.load("(gl)script/demo_gui.lua")
    DemoGui.Build({})
    log("alice is listening\r\n")
  end
  for _, line in ipairs(DemoGui.lines) do
    if line == "bob: bye" then
      log("alice stops\r\n")
      VornGlobal.ExitApp()
    elseif not answered and string.find(line, "^bob: ") then
      answered = true
      log("alice heard " .. line .. "\r\n")
      DemoGui.Say("hi bob")
    end
  end
end)
LUA
. "$here/../support/second_engine.sh"
start_second_engine alice "alice is listening"
