# The demo content's generated models and pictures, as the build lays them out (the walkers
# in model/demo/figure_*.x, the fixture humanoid beside them), and the main road's projection
# helpers.
here="$(cd "$(dirname "$0")" && pwd)"
cp "$here/road.lua" harness/
mkdir -p model/demo
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model/demo >/dev/null || exit 1
"$(dirname "$VORN_ENGINE")/vorn_modelgen" --demo . >/dev/null || exit 1
