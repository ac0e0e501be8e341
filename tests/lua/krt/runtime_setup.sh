# Fixture scripts for runtime_test.lua, written into the test's working folder.
cat > harness/receiver.lua <<'LUA'
KRT.this(function() received = msg; received_file = KRT.GetFileName() end)
LUA
cat > harness/ticker.lua <<'LUA'
KRT.this(function() end)
LUA
cat > harness/neuron_probe.lua <<'LUA'
function activate() end
LUA
