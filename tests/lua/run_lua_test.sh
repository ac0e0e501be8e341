#!/bin/sh
# Runs one engine-level Lua test: run_lua_test.sh ENGINE TEST.lua WORKDIR
# The engine runs in no-device mode (or on GL, see below) in a fresh WORKDIR holding the harness, the test (as
# harness/test.lua) and whatever "<name>_setup.sh" beside the test makes; "<name>_check.sh"
# then checks what the run left; "<name>_env.sh" beside it sets the engine's environment (for
# example its SDL audio driver). Fails on a time-out, a non-zero exit, a missing summary
# line or any failed case, and prints the summary "N passed, M failed".
set -u
engine="$1"
test="$2"
work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
base="$(dirname "$test")/$(basename "$test" _test.lua)"

rm -rf "$work"
mkdir -p "$work/harness" "$work/config"
cp "$here/support/harness.lua" "$here/support/runner.lua" "$work/harness/"
cp "$test" "$work/harness/test.lua"
cat > "$work/config/bootstrapper.xml" <<XML
<?xml version="1.0" ?>
<MainGameLoop>(gl)harness/runner.lua</MainGameLoop>
XML
cd "$work" || exit 1
export VORN_ENGINE="$engine" # for set-up scripts that start another engine process
if [ -f "${base}_setup.sh" ] && ! sh "${base}_setup.sh"; then
    echo "setup failed"
    exit 1
fi

if [ -f "${base}_env.sh" ]; then
    . "${base}_env.sh"
fi
# A test whose first line is "-- device: gl" runs on the GL backend (offscreen), the others in
# no-device mode.
set -- bootstrapper=\"config/bootstrapper.xml\" luatest=\"harness/test.lua\"
head -1 "$test" | grep -q '^-- device: gl' || set -- d3d=\"true\" "$@"
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    timeout 120 "$engine" "$@" </dev/null >engine.out 2>&1
status=$?

summary="$(grep -E '^[0-9]+ passed, [0-9]+ failed' log.txt 2>/dev/null | tail -1 | tr -d '\r')"
failed=1
case "$summary" in
    *" passed, 0 failed") failed=0 ;;
esac
if [ "$failed" -eq 0 ] && [ -f "${base}_check.sh" ] && ! sh "${base}_check.sh" >check.out 2>&1; then
    cat check.out
    echo "check failed: ${base}_check.sh"
    failed=1
fi
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ] || [ -z "$summary" ]; then
    echo "engine exit status $status"
    cat engine.out
    tail -60 log.txt 2>/dev/null
    [ -n "$summary" ] && echo "lua: $summary"
    exit 1
fi
grep -E '^(passed|FAILED):' log.txt | tr -d '\r'
echo "lua: $summary"
