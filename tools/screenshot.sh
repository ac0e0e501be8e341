#!/usr/bin/env bash
# Takes a picture of the demo as a user sees it: runs tools/run.sh in a window on a private
# Xvfb display (1024x768), waits for the main loop's tick TICKS (default 6, three seconds in),
# grabs the engine's window with ImageMagick and writes it to OUT (default shot.png); with
# OUT2, a second grab three quarters of a second later goes there, and each further OUT gets a
# grab 0.4 s after the one before.
# Usage: tools/screenshot.sh [OUT.png] [TICKS] [OUT2.png [OUT3.png ...]]
# VORN_SHOT_KEY=F11 takes the engine's own screen shot instead: the key pressed in its window
# through the X server, the shot it writes into "Screen Shots/" copied to OUT.
# VORN_BUILD_DIR, VORN_CONTENT_DIR and VORN_SKIP_BUILD=1 work as for tools/run.sh, which
# builds the engine and runs it; the last lines of the demo's log are shown when it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-shot.png}")"
ticks="${2:-6}"
out2="${3:+$(realpath -m "$3")}"
build="${VORN_BUILD_DIR:-$root/build}"
content="${VORN_CONTENT_DIR:-$build/content}"
work="$(mktemp -d)"
xvfb=""
engine=""
cleanup() {
    [ -n "$engine" ] && kill -TERM "$engine" 2>/dev/null && wait "$engine" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "screenshot.sh: $1" >&2
    tail -30 "$content/log.txt" >&2 2>/dev/null || true
    exit 1
}
# The engine starts its log afresh; an old one must not answer for this run.
rm -f "$content/log.txt"

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -1 "$work/display")"
# A window on that display, whatever driver the caller's environment names.
unset SDL_VIDEODRIVER

SDL_AUDIODRIVER=dummy VORN_BUILD_DIR="$build" VORN_CONTENT_DIR="$content" "$root/tools/run.sh" \
    </dev/null >"$work/run.out" 2>&1 &
engine=$!
# run.sh may build first: the two minutes start with the engine's log.
while [ ! -f "$content/log.txt" ]; do
    kill -0 "$engine" 2>/dev/null || fail "the engine ended early: $(cat "$work/run.out")"
    sleep 0.2
done
wait_tick() {
    for _ in $(seq 1200); do
        grep -q "gameinterface: main loop tick $1\b" "$content/log.txt" 2>/dev/null && break
        kill -0 "$engine" 2>/dev/null || fail "the engine ended early: $(cat "$work/run.out")"
        sleep 0.1
    done
    grep -q "gameinterface: main loop tick $1\b" "$content/log.txt" ||
        fail "no main-loop tick $1 within two minutes of the start"
}
engine_shots() { ls "$content/Screen Shots" 2>/dev/null | grep -c '^vornengine_.*\.jpg$' || true; }
# The picture of the window: ImageMagick's grab, or the engine's own shot on VORN_SHOT_KEY.
grab() {
    if [ -z "${VORN_SHOT_KEY:-}" ]; then
        import -window "$window" "$1"
        return
    fi
    local before
    before="$(engine_shots)"
    # The pointer (which the engine's shots hold) waits at the left edge, off the GUI.
    xdotool mousemove --window "$window" 0 384 windowfocus --sync "$window" key "$VORN_SHOT_KEY"
    # The shot is written within the next frames; a file still being written fails to read.
    for _ in $(seq 100); do
        if [ "$(engine_shots)" -gt "$before" ]; then
            local newest
            newest="$(ls -t "$content/Screen Shots" | grep '^vornengine_.*\.jpg$' | head -1)"
            convert "$content/Screen Shots/$newest" "$1" 2>/dev/null && return
        fi
        sleep 0.1
    done
    fail "no screen shot from the engine's $VORN_SHOT_KEY key"
}
wait_tick "$ticks"
window="$(xdotool search --onlyvisible --name VornEngine | head -1)" || true
[ -n "$window" ] || fail "no visible VornEngine window"
# A loaded machine may log the tick before it draws the frame after it.
sleep 0.25
grab "$out"
echo "screenshot.sh: $out ($(identify -format '%wx%h' "$out"))"
if [ -n "$out2" ]; then
    # The second shot three quarters of a second after the first.
    wait_tick "$((ticks + 1))"
    sleep 0.5
    grab "$out2"
    echo "screenshot.sh: $out2 ($(identify -format '%wx%h' "$out2"))"
fi
# The shots after the second.
if [ "$#" -gt 3 ]; then shift 3; else set --; fi
for further in "$@"; do
    further="$(realpath -m "$further")"
    sleep 0.4
    grab "$further"
    echo "screenshot.sh: $further ($(identify -format '%wx%h' "$further"))"
done
