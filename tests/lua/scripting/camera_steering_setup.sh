# The generated humanoid, the focused character.
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model >/dev/null || exit 1
