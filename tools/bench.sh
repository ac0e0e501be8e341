#!/usr/bin/env bash
# Builds the engine and runs every benchmark under bench/, printing their figures.
# Usage: tools/bench.sh [benchmark filter regex]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build"
"$root/tools/build.sh" "$dir" -DVORN_BENCH=ON
filter="${1:-.}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
for bench in "$dir"/bench/*/*; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.2
done
