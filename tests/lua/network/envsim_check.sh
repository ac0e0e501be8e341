# Host A must end on its own (within its 20 seconds) with every case passed.
set -u
pid="$(cat alice/pid)"
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 200 ]; then
        echo "host A did not stop"
        kill "$pid"
        exit 1
    fi
    sleep 0.1
done
if ! grep -qE "^[0-9]+ passed, 0 failed" alice/log.txt; then
    echo "host A failed:"
    grep -E "^(passed|FAILED)" alice/log.txt
    tail -40 alice/log.txt
    exit 1
fi
grep -E "^(passed|FAILED):" alice/log.txt | sed 's/^/host A /'
