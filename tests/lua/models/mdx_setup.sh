# The MDX fixtures (and the rest of the fixture models), written by the project's generator.
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
