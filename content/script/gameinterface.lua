-- The main-loop script: the engine activates it every half second of simulated time.
-- Demo 01: the script runtime. It greets once, then reports each tick in the log, and shows
-- the parts of the engine a script reaches: timers, activations with messages, saved values.

local ticks = 0

local function start()
  log("gameinterface: VornEngine " .. VornEngine.GetVersion() .. " started; main loop every 0.5 s\r\n")
  -- A timer every 2 s activates the share script with a message.
  KRT.SetTimer(1, 2.0, "(gl)script/share.lua;msg={source=\"timer\"}")
end

local function tick()
  if ticks == 0 then start() end
  ticks = ticks + 1
  VornGlobal.SaveObject("gameinterface.ticks", ticks)
  log("gameinterface: main loop tick " .. ticks .. "\r\n")
end

KRT.this(tick)
