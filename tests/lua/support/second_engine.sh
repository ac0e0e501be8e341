# For set-up and check scripts that run a second engine process beside the test's engine.
# start_second_engine DIR TEXT [ARGS...]: runs the engine ($VORN_ENGINE, no device, DIR's
# bootstrapper, then ARGS) in DIR for at most $SECOND_ENGINE_SECONDS (60 when unset) seconds,
# keeps its pid in DIR/pid and waits at most 10 seconds for TEXT in DIR/log.txt.
start_second_engine() {
    dir="$1"
    text="$2"
    shift 2
    (cd "$dir" && SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        exec timeout "${SECOND_ENGINE_SECONDS:-60}" "${VORN_ENGINE:?the engine path}" d3d=\"true\" \
        bootstrapper=\"config/bootstrapper.xml\" "$@" </dev/null >engine.out 2>&1) &
    echo $! > "$dir/pid"
    i=0
    while ! grep -q "$text" "$dir/log.txt" 2>/dev/null; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "the engine in $dir did not start"
            cat "$dir/engine.out"
            return 1
        fi
        sleep 0.1
    done
}

# wait_second_engine DIR: waits at most 10 seconds for that engine to end; false (and the
# engine killed) when it did not.
wait_second_engine() {
    pid="$(cat "$1/pid")"
    i=0
    while kill -0 "$pid" 2>/dev/null; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "the engine in $1 did not stop"
            kill "$pid"
            tail -30 "$1/log.txt"
            return 1
        fi
        sleep 0.1
    done
}
