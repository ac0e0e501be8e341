# The generated humanoid and the main road's projection helpers (harness/road.lua).
here="$(cd "$(dirname "$0")" && pwd)"
cp "$here/../demo/road.lua" harness/
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model >/dev/null || exit 1
