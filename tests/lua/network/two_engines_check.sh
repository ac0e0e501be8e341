# Host A must stop on its own within 10 seconds and log what it received and refused.
set -u
pid="$(cat alice/pid)"
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        echo "host A did not stop"
        kill "$pid"
        exit 1
    fi
    sleep 0.1
done
status=0
for text in "ping 1 from bob@alice" "ping 3 from bob@alice" "alice stops" \
    "NET ERROR: attempting to send a message from center[alice] to a unconnected user[carol]." \
    "Security Alert: sCode from bob@alice is not pure data."; do
    if ! grep -qF "$text" alice/log.txt; then
        echo "host A's log lacks: $text"
        status=1
    fi
done
if grep -q "ping 2" alice/log.txt || grep -q "^owned" alice/engine.out; then
    echo "host A ran refused code"
    status=1
fi
[ "$status" -eq 0 ] || tail -40 alice/log.txt
exit "$status"
