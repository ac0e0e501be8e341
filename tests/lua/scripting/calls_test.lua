-- Every script function not exercised by the other tests, called with real arguments: each
-- row checks the answer the engine gives in no-device mode.

local function rows(list)
  for _, row in ipairs(list) do
    VornTest.equal(row[1], row[2], row[3])
  end
end

VornTest.case("KRT web service, network switch and KRTPackage", function()
  KRT.RegisterWSCallBack("http://127.0.0.1:9/service", "ws_called = 1")
  KRT.UnregisterWSCallBack("http://127.0.0.1:9/service")
  KRT.RegisterWSCallBack("http://127.0.0.1:9/other", "ws_called = 2")
  KRT.UnregisterWSCallBack(nil)
  KRT.AsyncDownload("http://127.0.0.1:9/file", "../escape.bin", "", "")
  VornTest.check(VornTest.logged("Security Alert: a download may only write under the working " ..
    "folder: ../escape.bin"), "async download outside the folder refused")
  KRT.CancelDownload("http://127.0.0.1:9/file")
  VornTest.equal(KRT.Download("http://127.0.0.1:9/file", "/tmp/vorn_refused.bin", "", ""), 0,
    "download outside the folder")
  KRT.EnableNetWork(false, "", "")
  KRTPackage.Clear()
  VornTest.check(not KRTPackage.HasObjects(), "empty")
  KRTPackage.PushObject("a", 1)
  KRTPackage.PushObject("b", {c = true})
  VornTest.check(KRTPackage.HasObjects(), "holds pieces")
  KRTPackage.PopObject()
  VornTest.equal(KRTPackage.ToSCode(), "a=1.000;", "the last piece was popped")
  KRTPackage.PopObject()
  KRTPackage.PopObject() -- on an empty package
  VornTest.check(not KRTPackage.HasObjects(), "empty again")
end)

VornTest.case("VornGlobal and VornBootStrapper", function()
  VornGlobal.WriteToLogFile("calls: 100% logged\r\n")
  VornTest.check(VornTest.logged("calls: 100% logged"), "WriteToLogFile")
  VornGlobal.WriteToConsole("calls: console\r\n")
  VornTest.equal(type(VornGlobal.GetGameTime()), "number", "GetGameTime")
  local before = VornGlobal.timeGetTime()
  VornTest.check(before >= 0 and before < 2 ^ 32, "timeGetTime is unsigned 32-bit")
  VornGlobal.SetGameLoopInterval(0.5)
  VornGlobal.SetGameLoop("(gl)harness/runner.lua")
  VornTest.check(VornGlobal.CreateProcess("true", "true", true), "CreateProcess")
  VornTest.check(not VornGlobal.CreateProcess("vorn-no-such-program", "", true),
    "a missing program is not reported as started")
  VornTest.check(VornGlobal.ShellExecute("open", "true", "", "", 0), "ShellExecute")
  VornTest.check(string.find(VornGlobal.GetDateFormat("'year' yyyy"), "^year %d%d%d%d$") ~= nil,
    "GetDateFormat picture")
  VornTest.check(string.find(VornGlobal.GetTimeFormat("HH:mm:ss"), "^%d%d:%d%d:%d%d$") ~= nil,
    "GetTimeFormat picture")
  VornTest.check(VornGlobal.GetTimeFormat(nil) ~= "", "GetTimeFormat default")

  local main = VornBootStrapper.GetMainLoopFile()
  VornTest.equal(main, "(gl)harness/runner.lua", "the test's bootstrapper")
  VornBootStrapper.LoadDefault()
  VornTest.equal(VornBootStrapper.GetMainLoopFile(), "(gl)script/gameinterface.lua", "LoadDefault")
  VornBootStrapper.SetMainLoopFile(nil)
  VornTest.equal(VornBootStrapper.GetMainLoopFile(), "", "nil is an empty name")
  VornTest.check(VornBootStrapper.LoadFromFile("config/bootstrapper.xml"), "LoadFromFile")
  VornTest.equal(VornBootStrapper.GetMainLoopFile(), main, "read back")
  VornTest.check(not VornBootStrapper.LoadFromFile("lines.txt"), "not XML")
  VornBootStrapper.SetMainLoopFile(main)
end)

VornTest.case("VornEngine", function()
  local line = VornEngine.GetAppCommandLine()
  VornTest.check(string.find(line, "luatest", 1, true) ~= nil, "GetAppCommandLine")
  VornEngine.SetAppCommandLine('calls="yes"')
  VornTest.equal(VornEngine.GetAppCommandLineByParam("calls", "no"), "yes", "SetAppCommandLine")
  VornEngine.SetAppCommandLine(line)
  VornEngine.EnablePassiveRendering(true)
  VornTest.check(VornEngine.IsPassiveRenderingEnabled(), "passive rendering on")
  VornEngine.EnablePassiveRendering(false)
  VornTest.check(not VornEngine.IsPassiveRenderingEnabled(), "passive rendering off")
  VornTest.equal(type(VornEngine.SetWindowedMode(true)), "boolean", "SetWindowedMode")
  VornTest.equal(type(VornEngine.IsWindowedMode()), "boolean", "IsWindowedMode")
  VornEngine.SetWindowText("calls 100%")
  VornTest.equal(type(VornEngine.GetWindowText()), "string", "GetWindowText")
  local inverse = VornEngine.GetMouseInverse()
  VornEngine.SetMouseInverse(not inverse)
  VornTest.equal(VornEngine.GetMouseInverse(), not inverse, "SetMouseInverse")
  VornEngine.SetMouseInverse(inverse)
  VornEngine.SetEditingMode(true)
  VornTest.check(VornEngine.IsEditing(), "SetEditingMode")
  VornEngine.SetEditingMode(false)
  local set = VornEngine.GetGameEffectSet()
  VornTest.equal(type(set), "number", "GetGameEffectSet")
  VornEngine.LoadGameEffectSet(set)
  VornTest.equal(VornEngine.GetGameEffectSet(), set, "LoadGameEffectSet")
  local width, height = VornEngine.GetClientSize()
  VornTest.check(type(width) == "number" and type(height) == "number", "GetClientSize")
  VornEngine.SetCtorSpeed(2.5)
  VornTest.equal(VornEngine.GetCtorSpeed(), 2.5, "SetCtorSpeed")
  VornEngine.SetCtorSpeed(1.0)
  local ctorHeight = VornEngine.GetCtorHeight()
  VornEngine.SetCtorHeight(0.75)
  VornTest.equal(VornEngine.GetCtorHeight(), 0.75, "SetCtorHeight")
  VornEngine.SetCtorHeight(ctorHeight)
  VornTest.check(not VornEngine.ForceRender(), "no device: ForceRender fails")
  VornTest.check(VornEngine.GetCopyright() ~= "", "GetCopyright")
end)

VornTest.case("VornIO current file and path helpers", function()
  VornTest.check(VornIO.CreateNewFile("out/current.txt"), "CreateNewFile")
  VornIO.WriteString("line one\r\n")
  VornIO.write("two\0bytes", 9)
  VornIO.CloseFile()
  VornTest.equal(VornIO.GetFileSize("out/current.txt"), 19, "written through the current file")
  VornTest.check(VornIO.OpenFileWrite("out/current.txt"), "OpenFileWrite")
  VornIO.CloseFile()
  VornTest.check(not VornIO.OpenFile("c:/lines.txt"), "OpenFile refuses ':'")
  VornTest.check(VornIO.OpenFile("lines.txt"), "OpenFile")
  VornTest.equal(VornIO.readline(), "one", "readline 1")
  VornTest.equal(VornIO.readline(), "two", "readline 2")
  VornTest.equal(VornIO.readline(), nil, "readline at the end")
  VornIO.CloseFile()
  VornTest.equal(VornIO.readline(), nil, "readline on a closed file")
  VornTest.check(VornTest.logged("warning: VornIO::OpenFile is absoleted. Use VornIO.open() instead."),
    "obsolete warning")
  -- CRC-32 of "one\r\ntwo\r\n"
  VornTest.equal(VornIO.CRC32("lines.txt"), 0xE3CA44A0, "CRC32")
  rows({
    {VornIO.GetFileExtension("a/b.tar.txt"), "txt", "GetFileExtension"},
    {VornIO.GetFileName("a/b/c.txt"), "c.txt", "GetFileName"},
    {VornIO.GetParentDirectoryFromPath("a/b/c.txt", 1), "a/", "GetParentDirectoryFromPath"},
    {VornIO.ToCanonicalFilePath("a\\b\\c.txt", false), "a/b/c.txt", "ToCanonicalFilePath"},
    {VornIO.GetRelativePath("/root/x/y.txt", "/root/"), "x/y.txt", "GetRelativePath"},
    {VornIO.GetAbsolutePath("x/y.txt", "/root/"), "/root/x/y.txt", "GetAbsolutePath"},
    {string.sub(VornIO.GetCurDirectory(1), -8), "/script/", "GetCurDirectory"},
    {VornIO.GetCurDirectory(13), "", "GetCurDirectory out of range"},
  })
  VornTest.equal(type(VornIO.AutoFindVornEngineRootPath("lines.txt")), "string",
    "AutoFindVornEngineRootPath")
  local priority = VornIO.GetDiskFilePriority()
  VornIO.SetDiskFilePriority(-1)
  VornTest.equal(VornIO.GetDiskFilePriority(), -1, "SetDiskFilePriority")
  VornIO.SetDiskFilePriority(priority)
  VornIO.UpdateMirrorFiles("out/", true)
end)

VornTest.case("VornIO handles: file object, search result, zip folder", function()
  local f = VornIO.open("out/handles.txt", "w")
  f:WriteString("0123456789")
  f:SetFilePointer(4, 0)
  VornTest.check(f:SetEndOfFile(), "SetEndOfFile")
  f:close()
  VornTest.equal(VornIO.GetFileSize("out/handles.txt"), 4, "truncated at the write position")
  local r = VornIO.open("lines.txt", "r")
  r:seek(5)
  VornTest.equal(r:readline(), "two", "seek")
  r:close()

  local found = VornIO.SearchFiles("tozip/", "*.txt", "", 2, 10, 0)
  VornTest.equal(found:GetNumOfResult(), 2, "GetNumOfResult")
  VornTest.equal(found:GetRootPath(), "tozip/", "GetRootPath")
  local items = {found:GetItem(0), found:GetItem(1)}
  table.sort(items)
  VornTest.equal(table.concat(items, " "), "a.txt sub/b.txt", "GetItem")
  VornTest.check(found:AddResult("added.txt"), "AddResult")
  VornTest.equal(found:GetItem(2), "added.txt", "added item")
  found:Release()

  local zip = VornIO.CreateZip("out/folder.zip", nil)
  VornTest.equal(zip:AddDirectory("packed/", "tozip/*.txt", 2), 0, "AddDirectory")
  VornTest.equal(zip:close(), 0, "closed")
end)

VornTest.case("VornAsset loads and texture rows", function()
  local target = VornAsset.LoadRenderTarget("calls_target", 64, 32)
  VornTest.check(target:IsValid(), "LoadRenderTarget")
  VornTest.equal(target:GetWidth() * 1000 + target:GetHeight(), 64032, "render target size")
  target:LoadAsset()
  target:UnloadAsset()
  VornTest.equal(target:GetFrameCount(), 0, "GetFrameCount")
  target:SetCurrentFrameNumber(0)
  VornTest.equal(target:GetCurrentFrameNumber(), 0, "GetCurrentFrameNumber")
  target:SetTextureFPS(10)
  target:EnableTextureAutoAnimation(false)
  local mesh = VornAsset.LoadStaticMesh("calls_mesh", "model/none.x")
  if mesh:IsValid() then
    VornTest.equal(mesh:GetType(), 2, "mesh type")
    VornTest.equal(mesh:GetHeight(), 0, "texture rows on a mesh are neutral")
  end
  for _, load in ipairs({
    function() return VornAsset.LoadVornX("calls_x", "model/none.x") end,
    function() return VornAsset.LoadMultiAnimation("calls_ma", "model/none.x") end,
    function() return VornAsset.LoadMultiAnimationEx("calls_max", "model/none.x", 1) end,
    function() return VornAsset.LoadDatabase("calls_db", "temp/calls.db") end,
  }) do
    local handle = load()
    VornTest.equal(type(handle:IsValid()), "boolean", "a load answers a handle")
  end
  VornAsset.UnloadAll()
  VornAsset.Init()
end)

VornTest.case("VornAttributeObject rows", function()
  local settings = VornEngine.GetAttributeObject()
  VornTest.equal(type(settings:GetClassDescription()), "string", "GetClassDescription")
  local order = settings:GetOrder()
  settings:SetOrder(order + 1)
  VornTest.equal(settings:GetOrder(), order + 1, "SetOrder")
  settings:SetOrder(order)
  local index = settings:GetFieldIndex("Ctor Speed")
  VornTest.check(index >= 0, "a known field")
  VornTest.equal(type(settings:GetFieldSchematics(index)), "string", "GetFieldSchematics")
  VornTest.equal(type(settings:GetSchematicsType(index)), "string", "GetSchematicsType")
  VornTest.equal(settings:GetFieldSchematics(-1), "", "schematics out of range")
  VornTest.equal(type(settings:ResetField(index)), "boolean", "ResetField")
  VornTest.equal(type(settings:InvokeEditor(index, "")), "boolean", "InvokeEditor")
  settings:CallField("Ctor Speed") -- not an action: nothing
  settings:PrintObject("out/settings.txt")
  VornTest.check(VornIO.DoesFileExist("out/settings.txt"), "PrintObject")
  local again = settings:GetAttributeObject()
  VornTest.check(again:equals(settings), "GetAttributeObject")
  VornTest.equal(again:GetField("Ctor Speed", 0), settings:GetField("Ctor Speed", 1), "same object")
end)
