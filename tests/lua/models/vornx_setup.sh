# The fixture models, written by the project's generator (built beside the engine), and a
# damaged model file.
mkdir -p model
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model || exit 1
printf 'xof 0303txt 0032\nVornXHeader {\n  118, 111, 114' > model/damaged.x
printf 'MD20' > model/creature.m2
# A 1x1 TGA texture.
printf '\000\000\002\000\000\000\000\000\000\000\000\000\001\000\001\000\040\000\377\000\000\377' > pixel.tga
