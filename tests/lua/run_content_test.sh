#!/bin/sh
# The default start-up content: run_content_test.sh ENGINE CONTENT WORKDIR
# Starts the engine in no-device mode in a copy of the content folder for a few seconds and
# checks that the main-loop script ran every half second and said so in the log.
set -u
engine="$1"
content="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -r "$content"/. "$work"/
cd "$work" || exit 1
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    timeout 4 "$engine" d3d=\"true\" </dev/null >engine.out 2>&1
status=$?
if [ "$status" -ne 124 ] && [ "$status" -ne 0 ]; then
    echo "engine exit status $status"
    cat engine.out
    exit 1
fi
# A first run starts clean: the content ships what the engine loads at start-up.
if grep -q 'failed loading' log.txt; then
    echo "the first run logs a missing start-up file"
    grep 'failed loading' log.txt
    exit 1
fi
ticks="$(grep -c 'gameinterface: main loop tick' log.txt 2>/dev/null)"
if grep -q 'gameinterface: VornEngine .* started' log.txt && [ "${ticks:-0}" -ge 3 ]; then
    echo "content: $ticks main-loop ticks in 4 s"
    exit 0
fi
echo "the main-loop script did not run every half second ($ticks ticks)"
tail -40 log.txt 2>/dev/null
exit 1
