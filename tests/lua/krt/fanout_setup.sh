# A script that activates itself twice per activation: the queue it floods is trimmed.
cat > harness/fan.lua <<'LUA'
KRT.this(function()
  fans = (fans or 0) + 1
  KRT.activate("(gl)harness/fan.lua", {})
  KRT.activate("(gl)harness/fan.lua", {})
end)
LUA
cat > harness/count_timer.lua <<'LUA'
KRT.this(function() timer_fired = timer_fired + 1 end)
LUA
