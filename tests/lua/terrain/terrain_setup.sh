# The generated sample world and textures (written by the build beside the engine).
samples="$(dirname "$VORN_ENGINE")/../terrain-samples"
cp -r "$samples/sample" "$samples/terrain" .
