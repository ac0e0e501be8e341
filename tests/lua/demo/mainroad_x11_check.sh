# The F11 shot holds the character where its projection says.
sh "$(dirname "$0")/mainroad_check.sh"
