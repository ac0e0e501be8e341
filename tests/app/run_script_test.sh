#!/bin/sh
# tools/run.sh as a new user sees it in a terminal (a pseudo-terminal made by script(1)): the
# line that says where the engine runs, where its log is and how to stop it, then the log's
# lines as they are written; Ctrl+C (typed into the terminal) stops the engine in order.
# Usage: run_script_test.sh SOURCE_DIR BUILD_DIR WORKDIR
set -u
root="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/content" "$work/content"
mkfifo "$work/keys"
# The engine is built already; building it again here could relink it under other tests.
VORN_SKIP_BUILD=1 VORN_BUILD_DIR="$build" VORN_CONTENT_DIR="$work/content" \
    script -qfec "$root/tools/run.sh d3d=\\\"true\\\"" "$work/terminal.txt" \
    <"$work/keys" >/dev/null 2>&1 &
pid=$!
exec 3>"$work/keys"
fail() {
    echo "$1"
    cat "$work/terminal.txt"
    kill "$pid" 2>/dev/null
    exit 1
}
tries=0
while ! grep -q "gameinterface: main loop tick 2" "$work/terminal.txt" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 600 ] && fail "no main-loop ticks on the terminal within a minute"
    kill -0 "$pid" 2>/dev/null || fail "run.sh ended early"
    sleep 0.1
done
printf '\003' >&3
tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "Ctrl+C did not stop the engine within 10 s"
    sleep 0.1
done
status=0
wait "$pid" || status=$?
exec 3>&-
[ "$status" -eq 0 ] || fail "run.sh exit status $status after Ctrl+C"
text="$(tr -d '\r' <"$work/terminal.txt")"
first="$(printf '%s\n' "$text" | grep -n 'run.sh: the engine runs' | head -1 | cut -d: -f1)"
tick="$(printf '%s\n' "$text" | grep -n 'gameinterface: main loop tick 1$' | head -1 | cut -d: -f1)"
[ -n "$first" ] || fail "no line saying where the engine runs"
printf '%s\n' "$text" | grep -q "in $work/content; its log ($work/content/log.txt) follows. Ctrl+C stops it." ||
    fail "the line does not name the folder, the log and Ctrl+C"
[ -n "$tick" ] && [ "$first" -lt "$tick" ] || fail "the log's lines do not follow the line"
[ -f "$work/content/perf.txt" ] || fail "no perf.txt: the engine did not shut down in order"
echo "run.sh: its line, then the log's lines; Ctrl+C stopped the engine in order"
