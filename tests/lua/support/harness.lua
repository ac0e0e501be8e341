-- The engine-level test harness. A test file adds cases with VornTest.case(name, fn); a case
-- may call VornTest.wait(n) to let n main-loop ticks pass (timers, activations, frames).
-- When every case has ended the runner logs "N passed, M failed" and exits the engine.
VornTest = VornTest or {cases = {}, passed = 0, failed = 0, current = nil}

local function fail(message)
  error(message, 3)
end

function VornTest.case(name, fn)
  table.insert(VornTest.cases, {name = name, co = coroutine.create(fn)})
end

function VornTest.check(condition, what)
  if not condition then fail("check failed: " .. tostring(what)) end
end

function VornTest.equal(actual, expected, what)
  if actual ~= expected then
    fail(string.format("%s: expected %s, got %s", tostring(what), tostring(expected), tostring(actual)))
  end
end

-- Waits n main-loop ticks (1 when n is nil).
function VornTest.wait(n)
  coroutine.yield(n or 1)
end

-- Waits until cond() is true, at most n ticks; false on time-out.
function VornTest.waitfor(cond, n)
  for i = 1, n or 20 do
    if cond() then return true end
    coroutine.yield(1)
  end
  return cond()
end

-- A key pressed and released, by its SDL name (on the GL backend: events through the window).
function VornTest.tap(key)
  VornLuaTest.PushKey(key, true)
  VornLuaTest.PushKey(key, false)
end

-- A left click at (x, y): press, a tick, release, two ticks for the click's script to run.
function VornTest.click(x, y)
  VornLuaTest.PushMouseMove(x, y)
  VornLuaTest.PushMouseButton(0, true, x, y)
  coroutine.yield(1)
  VornLuaTest.PushMouseButton(0, false, x, y)
  coroutine.yield(2)
end

-- The log text written so far (the engine log is flushed at every write).
function VornTest.log()
  local file = VornIO.open("log.txt", "r")
  if not file:IsValid() then return "" end
  local text = file:GetText() or ""
  file:close()
  return text
end

-- True when the log holds the text (plain search).
function VornTest.logged(text)
  return string.find(VornTest.log(), text, 1, true) ~= nil
end

-- Waits (a tick at a time) until the log holds the text, at most `seconds` of real time (10
-- when nil); false on time-out.
function VornTest.waitlogged(text, seconds)
  local deadline = VornGlobal.timeGetTime() + (seconds or 10) * 1000
  while not VornTest.logged(text) do
    if VornGlobal.timeGetTime() > deadline then return false end
    coroutine.yield(1)
  end
  return true
end

-- Runs the ready cases; answers true once all have ended.
function VornTest.step()
  local pending = false
  for _, case in ipairs(VornTest.cases) do
    if not case.done then
      if (case.sleep or 0) > 0 then
        case.sleep = case.sleep - 1
        pending = true
      else
        local ok, result = coroutine.resume(case.co)
        if not ok then
          case.done = true
          VornTest.failed = VornTest.failed + 1
          log("FAILED: " .. case.name .. ": " .. tostring(result) .. "\r\n")
        elseif coroutine.status(case.co) == "dead" then
          case.done = true
          VornTest.passed = VornTest.passed + 1
          log("passed: " .. case.name .. "\r\n")
        else
          case.sleep = (result or 1) - 1
          pending = true
        end
      end
    end
  end
  return not pending
end

function VornTest.finish()
  log(string.format("%d passed, %d failed\r\n", VornTest.passed, VornTest.failed))
  VornGlobal.ExitApp()
end
