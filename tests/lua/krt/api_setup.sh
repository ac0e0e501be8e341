cat > harness/twice.lua <<'LUA'
KRT.this(function() twice_result = "first" end)
KRT.this(function() twice_result = "second" end)
LUA
cat > harness/echo.lua <<'LUA'
KRT.this(function() called_with = msg end)
LUA
cat > harness/counter.lua <<'LUA'
loads = (loads or 0) + 1
LUA
