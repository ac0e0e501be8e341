# Installs the complete test plug-in (built under tests/plugins/) as plugin/complete.so.
built="$(dirname "$0")/../../plugins"
mkdir -p plugin
for candidate in "$VORN_TEST_PLUGIN_DIR" ../../../plugins; do
    if [ -n "$candidate" ] && [ -f "$candidate/complete_plugin.so" ]; then
        cp "$candidate/complete_plugin.so" plugin/complete.so
        exit 0
    fi
done
echo "complete_plugin.so not found (from $built)"
exit 1
