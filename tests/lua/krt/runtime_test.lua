-- The runtime as scripts see it: libraries, print, activations, timers, file and source names.

VornTest.case("print writes to the log, verbatim", function()
  print("print check", 1, nil, true, "100%d")
  VornTest.check(VornTest.logged("print check\t1\tnil\ttrue\t100%d\r\n"), "print line in the log")
  print("before an empty print")
  print()
  VornTest.check(VornTest.logged("before an empty print\r\n\r\n"), "print() writes CR LF only")
  local saved = tostring
  tostring = function() return {} end
  local ok, err = pcall(print, "x")
  tostring = saved
  VornTest.check(not ok and string.find(err, "`tostring' must return a string to `print'", 1, true),
    "a tostring that gives no string is an error")
end)

VornTest.case("no io, os or package in the main state", function()
  VornTest.equal(io, nil, "io")
  VornTest.equal(os, nil, "os")
  VornTest.equal(package, nil, "package")
  VornTest.equal(require, nil, "require")
end)

VornTest.case("Lua 5.0 functions", function()
  VornTest.equal(table.getn({1, 2, 3}), 3, "table.getn")
  VornTest.equal(math.mod(7, 3), 1, "math.mod")
  local words = {}
  for w in string.gfind("a b c", "%a") do table.insert(words, w) end
  VornTest.equal(table.concat(words), "abc", "string.gfind")
  VornTest.equal(type(unpack), "function", "unpack")
  VornTest.equal(loadstring("return 5")(), 5, "loadstring")
end)

VornTest.case("Lua 5.0 table and environment functions", function()
  local t = {}
  table.setn(t, 5)
  VornTest.equal(table.getn(t), 5, "table.setn")
  VornTest.equal(table.foreachi({10, 20, 30}, function(i, v) if v == 20 then return i end end), 2,
    "table.foreachi stops at a result")
  VornTest.equal(table.foreach({a = 1}, function(k, v) return k .. v end), "a1", "table.foreach")
  VornTest.equal(type(gcinfo()), "number", "gcinfo")
  compat_x = "global"
  local function f() return compat_x end
  setfenv(f, {compat_x = "own"})
  VornTest.equal(f(), "own", "setfenv on a function")
  VornTest.equal(getfenv(f).compat_x, "own", "getfenv of a function")
  VornTest.equal(compat_x, "global", "other functions keep the globals")
  VornTest.check(getfenv(0) == _G and getfenv() == _G, "getfenv of the caller")
  local function g()
    setfenv(1, {answer = 42})
    return answer
  end
  VornTest.equal(g(), 42, "setfenv of the running function")
end)

VornTest.case("a neuron state has the modules and no io or os", function()
  VornTest.check(KRT.CreateNeuronFile("harness/neuron_probe.lua"), "neuron created")
  KRT.DoNeuronSCode("harness/neuron_probe.lua",
    "print('neuron probe', io == nil, os == nil, package == nil, KRT ~= nil, VornGlobal ~= nil)")
  VornTest.check(VornTest.logged("neuron probe\ttrue\ttrue\ttrue\ttrue\ttrue"), "neuron probe")
  VornTest.check(KRT.DeleteNeuronFile("harness/neuron_probe.lua"), "neuron deleted")
end)

VornTest.case("an activation with {a=1} receives it, later in the pump", function()
  received = nil
  KRT.activate("(gl)harness/receiver.lua", {a = 1})
  VornTest.equal(received, nil, "not run at the call site")
  VornTest.check(VornTest.waitfor(function() return received ~= nil end), "activation ran")
  VornTest.equal(received.a, 1, "msg.a")
  VornTest.equal(received_file, "harness/receiver.lua", "KRT.GetFileName inside")
  VornTest.equal(KRT.GetFileName(), "harness/runner.lua", "KRT.GetFileName of the runner")
end)

VornTest.case("text messages pass unchanged; serialised messages are pure", function()
  VornTest.equal(KRT.SerializeToSCode("msg", {x = 1}), "msg={x=1.000,}", "SerializeToSCode")
  VornTest.check(KRT.IsSCodePureData("msg={x=1.000,}"), "pure")
  VornTest.check(not KRT.IsSCodePureData("msg=[[ [[ ]] ;print('x') --]]"), "long-bracket bypass")
  -- Values sCode cannot carry are left out, whoever made them.
  local _, db = luaopen_sqlite3().open(":memory:")
  VornTest.equal(KRT.SerializeToSCode("msg", {db = db, co = coroutine.create(print), n = 1}),
    "msg={n=1.000,}", "foreign userdata and threads are left out")
  db:close()
  KRTPackage.Clear()
  VornTest.equal(KRTPackage.ToSCode(), "", "empty package")
  KRTPackage.PushObject("a", 1)
  KRTPackage.PushObject("b", "x")
  VornTest.equal(KRTPackage.ToSCode(), 'a=1.000;b="x";', "package")
end)

VornTest.case("timers fire", function()
  ticks = 0
  VornTest.check(KRT.SetTimer(7, 0.1, "(gl)harness/ticker.lua;ticks = ticks + 1"), "set")
  VornTest.check(not KRT.SetTimer(0, 0.1, "x.lua"), "id 0 refused")
  VornTest.check(VornTest.waitfor(function() return ticks >= 2 end, 10), "timer ran twice")
  VornTest.check(KRT.KillTimer(7), "killed")
  VornTest.wait(1) -- a tick queued before KillTimer still runs
  local seen = ticks
  VornTest.wait(2)
  VornTest.equal(ticks, seen, "no tick after KillTimer")
end)

VornTest.case("source name and channels", function()
  KRT.SetSourceName("bob@world")
  VornTest.equal(KRT.GetSourceName(), "bob@world", "source name")
  KRT.SetSourceName("")
  local p, r = KRT.GetChannelProperty(15)
  VornTest.equal(p, 2, "priority of channel 15")
  VornTest.equal(r, 4, "reliability of channel 15")
  p, r = KRT.GetChannelProperty(16)
  VornTest.equal(p + r, 0, "outside the table")
end)
