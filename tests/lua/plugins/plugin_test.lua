-- A plug-in loaded by the engine executable reaches the engine through GetCOREInterface: its
-- init and activate entries write into the engine log through the core interface.

VornTest.case("a script activation loads the plug-in and calls its activate entry", function()
  KRT.activate("(gl)plugin/complete.dll", "hello plug-in")
  VornTest.check(VornTest.waitfor(function()
    return VornTest.logged("complete: activate 1 hello plug-in")
  end), "activation reached the plug-in")
  VornTest.check(VornTest.logged("complete: init\r\n"), "LibInit ran through the core interface")
  VornTest.check(VornTest.logged("Plug-in loaded: plugin/complete.so\r\n"), "loaded text")
end)

VornTest.case("a plug-in outside plugin/ is refused", function()
  KRT.activate("../complete.dll", "x")
  VornTest.check(VornTest.waitfor(function()
    return VornTest.logged("Security Alert: refused loading plug-in ../complete.dll")
  end), "security alert")
end)
