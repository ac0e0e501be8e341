# Host A must end on its own (within its 20 seconds) with every case passed.
set -u
. "$(dirname "$0")/../support/second_engine.sh"
wait_second_engine alice || exit 1
if ! grep -qE "^[0-9]+ passed, 0 failed" alice/log.txt; then
    echo "host A failed:"
    tail -40 alice/log.txt
    exit 1
fi
grep -E "^(passed|FAILED):" alice/log.txt | sed 's/^/host A /'
