# The demo's GUI script and the configuration script that maps the list box's clicks, from
# the content; the generated humanoid for the characters the list offers.
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p model script Texture
cp "$here/../../../content/script/demo_gui.lua" "$here/../../../content/script/config.lua" script/
cp "$here/../../../content/Texture/dxutcontrols.dds" Texture/
"$(dirname "$VORN_ENGINE")/vorn_modelgen" model >/dev/null || exit 1
