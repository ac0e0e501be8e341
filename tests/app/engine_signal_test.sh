#!/bin/sh
# Runs the engine executable in a mode ("d3d" or "gl"), sends SIGTERM once it runs frames,
# and checks the orderly shutdown: exit status 0, "perf.txt" with the frame's profiler
# sections, "temp/assetmap.txt" written back and "log.txt" without a crash line.
# Usage: engine_signal_test.sh ENGINE MODE WORKDIR
set -u
engine="$1"
mode="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/temp"
cd "$work" || exit 1
printf 'model/a.x = model/b.x\n' >temp/assetmap.txt
: >temp/assetmap.stamp
args=""
[ "$mode" = d3d ] && args='d3d="true"'
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$engine" $args >engine.out 2>&1 &
pid=$!
# Frames are running once the main loop has tried its (missing) script; then a while more.
tries=0
while [ "$tries" -lt 300 ] && ! grep -q "script/gameinterface.lua" log.txt 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
done
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
fail() {
    echo "$mode: $1"
    cat engine.out
    tail -30 log.txt 2>/dev/null
    exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f perf.txt ] || fail "no perf.txt"
sections="Program|Main FrameMove|Script&Net FrameMove|Animate FrameMove|GUI Framemove"
[ "$mode" = gl ] && sections="$sections|Main Render|present"
echo "$sections" | tr '|' '\n' | while read -r s; do
    grep -q "^<$s>" perf.txt || { echo "missing section <$s>"; exit 1; }
done || fail "perf.txt lacks sections"
[ temp/assetmap.txt -nt temp/assetmap.stamp ] || fail "temp/assetmap.txt was not written back"
grep -q "Application crash" log.txt && fail "crash line in the log"
frames="$(grep -A1 '^<Main FrameMove>' perf.txt | sed -n 's/.*Total Frames: \([0-9]*\).*/\1/p')"
echo "$mode: orderly shutdown after $frames frames"
