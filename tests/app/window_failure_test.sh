#!/bin/sh
# A window that cannot be made: the terminal gets the shell's Direct3D text and, on the line
# after it, the real reason (here a video driver that does not exist). Exit status 1.
# Usage: window_failure_test.sh ENGINE WORKDIR
set -u
engine="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
SDL_VIDEODRIVER=nosuchdriver SDL_AUDIODRIVER=dummy timeout 30 "$engine" </dev/null \
    >stdout.txt 2>stderr.txt
status=$?
fail() {
    echo "$1"
    cat stderr.txt
    exit 1
}
[ "$status" -eq 1 ] || fail "exit status $status"
grep -A1 "the installed DirectX DLLs.$" stderr.txt | tail -1 |
    grep -q "^Reason: the video layer did not start: nosuchdriver not available$" ||
    fail "no reason on the line after the Direct3D text"
echo "window failure: the reason follows the Direct3D text"
