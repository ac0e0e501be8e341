# The fixture models, written by the project's generator (built beside the engine).
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
