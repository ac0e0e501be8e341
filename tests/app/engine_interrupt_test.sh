#!/bin/sh
# Scripts that never return cannot keep the engine from stopping: for each endless script (a
# loop at load, a loop in a handler, a pattern that backtracks without end) one SIGTERM stops
# the engine within a second, in order (exit 0, perf.txt, the interrupt named in the log). A
# script that catches the interrupt is stopped by a second signal at once (128 + signal).
# Usage: engine_interrupt_test.sh ENGINE WORKDIR
set -u
engine="$1"
root="$2"
rm -rf "$root"
failed=0

# Starts the engine on script/main.lua in $work; waits until the script logs "looping".
start() {
    work="$root/$1"
    mkdir -p "$work/script" "$work/config"
    printf '%s\n' "$2" >"$work/script/main.lua"
    cat >"$work/config/bootstrapper.xml" <<XML
<?xml version="1.0" ?>
<MainGameLoop>(gl)script/main.lua</MainGameLoop>
XML
    (cd "$work" && SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" \
        SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec "$engine" d3d=\"true\" \
        bootstrapper=\"config/bootstrapper.xml\" </dev/null >"$work/engine.out" 2>&1) &
    pid=$!
    tries=0
    while [ "$tries" -lt 300 ] && kill -0 "$pid" 2>/dev/null &&
        ! grep -q looping "$work/log.txt" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
    done
    sleep 0.3
}

# Waits at most $1 tenths of a second for the engine to end; sets $status ("running" if not).
finish() {
    tries=0
    while [ "$tries" -lt "$1" ] && kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        status=running
        kill -KILL "$pid"
        wait "$pid"
        return
    fi
    status=0
    wait "$pid" || status=$?
}

fail() {
    echo "$name: $1"
    cat "$work/engine.out"
    tail -20 "$work/log.txt" 2>/dev/null
    failed=1
}

check_stops() {
    name="$1"
    start "$1" "$2"
    kill -TERM "$pid"
    finish 10
    if [ "$status" != 0 ]; then
        fail "exit status $status within a second of SIGTERM"
        return
    fi
    [ -f "$work/perf.txt" ] || fail "no perf.txt"
    grep -q "script interrupted: the engine is shutting down (in $3)" "$work/log.txt" ||
        fail "the log does not name the interrupted script ($3)"
    echo "$name: stopped by one SIGTERM"
}

check_stops load 'log("looping\r\n") while true do end' 'script/main.lua:1'
check_stops handler 'KRT.this(function()
  log("looping\r\n")
  while true do end
end)' 'script/main.lua:3'
check_stops pattern 'KRT.this(function()
  log("looping\r\n")
  string.find(string.rep("a", 40), string.rep("a-", 40) .. "b")
end)' 'script/main.lua:3'

# A script that swallows the interrupt: the second signal ends the process at once.
for signal in INT TERM; do
    name="second $signal"
    start "second_$signal" 'log("looping\r\n") while true do pcall(function() while true do end end) end'
    kill -TERM "$pid"
    sleep 0.2
    kill -"$signal" "$pid"
    finish 10
    expected=143
    [ "$signal" = INT ] && expected=130
    if [ "$status" != "$expected" ]; then
        fail "exit status $status after two signals (expected $expected)"
    elif ! grep -q "a second SIG$signal stops the engine at once" "$work/log.txt"; then
        fail "no log line for the second signal"
    else
        echo "$name: the engine ends at once with $status"
    fi
done
exit "$failed"
