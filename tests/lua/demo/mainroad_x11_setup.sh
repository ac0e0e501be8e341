# The main road in a real window: the main road's files, then a private Xvfb display and a
# driver beside the engine that does what the test's log asks through the X server with
# xdotool: "x11-click X Y" clicks the left button at (X, Y) of the engine's window, "x11-key K"
# presses the key K in it. The driver ends (and Xvfb with it) once the log holds the test's
# summary and the engine has ended, or after two minutes.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
sh "$here/mainroad_setup.sh"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>xvfb.display 2>xvfb.err &
xvfb=$!
i=0
while [ ! -s xvfb.display ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] && kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start"; cat xvfb.err; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -1 xvfb.display)"
(
    trap 'kill "$xvfb" 2>/dev/null' EXIT
    done_lines=0
    engine=""
    for _ in $(seq 1200); do
        grep -aqE '^[0-9]+ passed, [0-9]+ failed' log.txt 2>/dev/null && break
        requests="$(grep -aE '^x11-(click|key) ' log.txt 2>/dev/null | tr -d '\r')" || true
        count="$(printf '%s' "$requests" | grep -c . || true)"
        if [ "$count" -gt "$done_lines" ]; then
            window="$(xdotool search --onlyvisible --name VornEngine | head -1)" || true
            [ -n "$engine" ] || engine="$(xdotool getwindowpid "$window" 2>/dev/null)" || true
            echo "window $window of process $engine"
            printf '%s\n' "$requests" | tail -n +"$((done_lines + 1))" | while read -r what a b; do
                case "$what" in
                    x11-click) xdotool mousemove --window "$window" "$a" "$b" sleep 0.3 click 1 ;;
                    x11-key) xdotool windowfocus --sync "$window" key "$a" ;;
                esac
                echo "$what $a $b done" >>driver.out
            done
            done_lines="$count"
        fi
        sleep 0.1
    done
    # The display stays until the engine has closed its window and ended.
    for _ in $(seq 300); do
        [ -n "$engine" ] && kill -0 "$engine" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$engine" ] || sleep 5
) </dev/null >>driver.out 2>&1 &
