#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short time.
# Usage: tools/fuzz.sh [seconds-per-target]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
dir="$root/build-fuzz"
CC=clang CXX=clang++ "$root/tools/build.sh" "$dir" -DVORN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
shopt -s nullglob
for fuzzer in "$dir"/tests/fuzz/*/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer")"
    corpus="$dir/corpus/$name"
    mkdir -p "$corpus"
    seeds="$root/tests/fuzz/$(basename "$(dirname "$fuzzer")")/seeds"
    echo "fuzz: $name for ${seconds}s"
    (cd "$dir" && "$fuzzer" -max_total_time="$seconds" -seed="${VORN_FUZZ_SEED:-1}" \
        -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) \
        >"$dir/$name.log" 2>&1) || { tail -50 "$dir/$name.log"; exit 1; }
done
echo "fuzz: all targets clean"
