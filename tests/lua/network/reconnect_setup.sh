# Host A as for two_engines_test.lua.
. "$(dirname "$0")/two_engines_setup.sh"
