# The README's Lua snippets (its ```lua blocks, in order) as harness/readme_N.lua, in a copy of
# the demo content as the build lays it out (its config aside: the harness starts the engine).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
content="$(dirname "$VORN_ENGINE")/../content"
for entry in "$content"/*; do
    [ "$(basename "$entry")" = config ] || cp -r "$entry" .
done
rm -f log.txt
awk -v out=harness/readme_ '
    /^```lua$/ { n++; file = out n ".lua"; printf "" > file; inside = 1; next }
    /^```$/ && inside { inside = 0; close(file); next }
    inside { print > file }' "$here/../../../README.md"
[ -f harness/readme_1.lua ] || { echo "no Lua snippet in the README"; exit 1; }
