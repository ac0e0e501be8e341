# Host A must stop on its own within 10 seconds and log what it received and refused.
set -u
. "$(dirname "$0")/../support/second_engine.sh"
wait_second_engine alice || exit 1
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
