# Alice heard bob's typed line in her list and stopped on his "bye" within 10 seconds.
set -u
. "$(dirname "$0")/../support/second_engine.sh"
wait_second_engine alice || exit 1
for text in "alice heard bob: hello alice" "alice stops"; do
    grep -qF "$text" alice/log.txt || { echo "alice's log lacks: $text"; tail -30 alice/log.txt; exit 1; }
done
if grep -qF "a shared secret" alice/log.txt log.txt; then
    echo "the password is in a log"
    exit 1
fi
echo "alice heard bob and stopped"
