-- Main-loop script of engine-level tests: loads the harness and the test file named by the
-- command-line parameter "luatest", then steps the cases at every main-loop tick.
local started = false
local finished = false

local function tick()
  if finished then return end
  if not started then
    started = true
    KRT.load("(gl)harness/harness.lua")
    local test = VornEngine.GetAppCommandLineByParam("luatest", "harness/test.lua")
    log("running " .. test .. "\r\n")
    KRT.load("(gl)" .. test)
    if #VornTest.cases == 0 then
      log("FAILED: no test case in " .. test .. "\r\n")
      VornTest.failed = 1
    end
  end
  if VornTest.step() then
    finished = true
    VornTest.finish()
  end
end

KRT.this(tick)
