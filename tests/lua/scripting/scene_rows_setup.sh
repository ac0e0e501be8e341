# The fixtures of the scene test: a 1x1 texture and a unit quad mesh.
sh "$(dirname "$0")/scene_setup.sh"
