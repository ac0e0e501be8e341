cat > harness/names_neuron.lua <<'LUA'
function activate() end
LUA
