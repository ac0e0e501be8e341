# The MDX fixtures (and the rest of the fixture models), written by the project's generator.
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
printf 'xof 0303txt 0032\nFrame A {' > model/damaged.x
