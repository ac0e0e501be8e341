-- A script whose activations multiply floods the script queue: the oldest messages are dropped
-- with a warning in every frame, and the main loop (this runner) and timers keep running.
VornTest.case("a fan-out never stops the main loop or the timers", function()
  timer_fired = 0
  KRT.SetTimer(7, 0.2, "(gl)harness/count_timer.lua")
  KRT.activate("(gl)harness/fan.lua", {})
  local ticked = VornTest.waitfor(function() return (fans or 0) > 100000 end, 40)
  VornTest.check(ticked, "the fan-out ran while the main loop ticked")
  local before = timer_fired
  VornTest.wait(4) -- four more main-loop ticks
  VornTest.check(timer_fired > before, "the timer still fires")
  VornTest.check(VornTest.logged("script messages were dropped in this frame: at most 1024 wait at a time"),
                 "the drop is logged")
  KRT.KillTimer(7)
end)
