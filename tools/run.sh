#!/usr/bin/env bash
# Builds the engine and runs it on the demo content in content/.
# Without a display it runs offscreen. Stop it with Ctrl+C (or SIGTERM).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
fi
cd "$root/content"
exec "$root/build/app/vornengine" "$@"
