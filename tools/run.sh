#!/usr/bin/env bash
# Builds the engine (only the engine: no tests, no benchmarks) and runs it on the demo content:
# content/ with the generated sample world, laid out by the build in <build>/content. Without
# a display it runs offscreen. Stop it with Ctrl+C (or SIGTERM). In a terminal the log's lines
# are shown as the engine writes them; log.txt stays the record.
# VORN_BUILD_DIR and VORN_CONTENT_DIR choose another build tree or content folder;
# VORN_SKIP_BUILD=1 runs the engine as it was last built (the tests do, while engines run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORN_BUILD_DIR:-$root/build}"
content="${VORN_CONTENT_DIR:-$build/content}"
if [ "${VORN_SKIP_BUILD:-0}" != 1 ]; then
    "$root/tools/install-deps.sh"
    [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
    # CMAKE_BUILD_PARALLEL_LEVEL limits the jobs on a shared machine.
    cmake --build "$build" --target vornengine --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
fi
where="in a window"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
fi
[ "${SDL_VIDEODRIVER:-}" = offscreen ] && where="offscreen (no display)"
cd "$content"
if [ ! -t 1 ]; then
    echo "run.sh: the engine runs $where in $content; its log is $content/log.txt. Ctrl+C or SIGTERM stops it."
    exec "$build/app/vornengine" "$@"
fi
echo "run.sh: the engine runs $where in $content; its log ($content/log.txt) follows. Ctrl+C stops it."
# The engine starts the log afresh; removing the old one first keeps its lines off the screen.
rm -f log.txt
# Ctrl+C reaches the engine from the terminal; this script waits for its orderly shutdown.
trap '' INT
"$build/app/vornengine" "$@" &
engine=$!
trap 'kill -TERM "$engine" 2>/dev/null || true' TERM
# Shows every line until the engine has ended, then the last ones.
(trap '' INT && exec tail -n +1 -F --pid="$engine" log.txt 2>/dev/null) &
shower=$!
status=0
while kill -0 "$engine" 2>/dev/null; do
    wait "$engine" && status=0 || status=$?
done
wait "$shower" || true
exit "$status"
