# The fixtures of the GL off-screen test: the main road's cube and textures.
sh "$(dirname "$0")/scene_mainroad_setup.sh"
