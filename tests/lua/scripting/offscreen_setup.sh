# The fixtures of the off-screen view test: those of the scene test.
sh "$(dirname "$0")/scene_setup.sh"
