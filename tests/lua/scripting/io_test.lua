-- VornIO: reading from disk and archives, writing under the working folder, refusals.

VornTest.case("reads lines and the whole text from disk", function()
  local f = VornIO.open("disk.txt", "r")
  VornTest.check(f:IsValid(), "opened")
  VornTest.equal(f:readline(), "first line", "line 1")
  VornTest.equal(f:readline(), "second line", "line 2")
  f:seekRelative(25)
  VornTest.equal(f:readline(), "0123456789tail", "seekRelative is absolute")
  VornTest.equal(f:readline(), nil, "end")
  VornTest.check(string.find(f:GetText(), "second line", 1, true) ~= nil, "GetText")
  -- A file handle in a message travels as its content in Base64.
  VornTest.equal(KRT.SerializeToSCode("msg", {f = f}),
    'msg={f="Zmlyc3QgbGluZQ0Kc2Vjb25kIGxpbmUNCjAxMjM0NTY3ODl0YWlsDQo=",}', "file in sCode")
  f:close()
  VornTest.check(not f:IsValid(), "closed")
  VornTest.check(not VornIO.open("missing.txt", "r"):IsValid(), "missing file")
  VornTest.check(not VornIO.open("disk.txt", "x"):IsValid(), "unknown mode")
  VornTest.check(VornIO.DoesFileExist("disk.txt"), "exists")
  VornTest.equal(VornIO.GetFileSize("disk.txt"), 41, "size")
end)

VornTest.case("reads from a zip made by Python", function()
  VornTest.check(not VornIO.DoesFileExist("inzip/hello.txt", true), "not yet")
  VornTest.check(VornAsset.OpenArchive("packed/fixture.zip"), "archive opened")
  VornTest.check(VornIO.DoesFileExist("inzip/hello.txt", true), "found in the archive")
  local f = VornIO.open("inzip/hello.txt", "r")
  VornTest.check(f:IsValid(), "opened from the zip")
  VornTest.equal(f:readline(), "hello from the zip", "content")
  f:close()
  local found = VornIO.SearchFiles("inzip/", "*.txt", "packed/fixture.zip", 0)
  VornTest.check(found:IsValid(), "search result")
  VornAsset.CloseArchive("packed/fixture.zip")
  VornTest.check(not VornIO.DoesFileExist("inzip/hello.txt", true), "closed")
end)

VornTest.case("writes under the working folder", function()
  local f = VornIO.open("out/sub/new.txt", "w")
  VornTest.check(f:IsValid(), "opened for writing")
  f:writeline("written")
  f:write("abcdef", 3)
  f:write("xy", 1000) -- the length is clamped to the data
  f:close()
  local r = VornIO.open("out/sub/new.txt", "r")
  VornTest.equal(r:GetText(), "written\r\nabcxy", "content")
  r:close()
  local b = VornIO.open("out/binary.bin", "w")
  b:write("a\0b\0c", 5)
  b:write("\0\0", 9)
  b:close()
  VornTest.equal(VornIO.GetFileSize("out/binary.bin"), 7, "bytes after a NUL are written too")
  VornTest.check(VornIO.CopyFile("disk.txt", "out/copy.txt", false), "copy")
  VornTest.check(not VornIO.CopyFile("disk.txt", "out/copy.txt", false), "no overwrite")
  VornTest.check(VornIO.CopyFile("disk.txt", "out/copy.txt", true), "overwrite")
  VornTest.check(VornIO.MoveFile("out/copy.txt", "out/moved.txt"), "move")
  VornTest.check(VornIO.DoesFileExist("out/moved.txt"), "moved")
  VornTest.equal(VornIO.DeleteFile("out/moved.txt"), 1, "deleted one")
  VornTest.equal(VornIO.ChangeFileExtension("out/a.txt", "lua"), "out/a.lua", "extension")
end)

VornTest.case("writers refuse absolute, escaping and ':' paths", function()
  local refusals = {
    {function() return VornIO.open("/tmp/vorn_absolute_refused.txt", "w"):IsValid() end,
     "open a file /tmp/vorn_absolute_refused.txt"},
    {function() return VornIO.open("../escaped.txt", "w"):IsValid() end, "open a file ../escaped.txt"},
    {function() return VornIO.open("c:/x.txt", "w"):IsValid() end, "open a file c:/x.txt"},
    {function() return VornIO.open("out/../../escaped.txt", "a"):IsValid() end,
     "open a file out/../../escaped.txt"},
    {function() return VornIO.CopyFile("disk.txt", "../escaped.txt", true) end,
     "copy a file to ../escaped.txt"},
    {function() return VornIO.CopyFile("c:disk.txt", "out/c.txt", true) end,
     "copy a file from c:disk.txt"},
    {function() return VornIO.MoveFile("c:/disk.txt", "out/m.txt") end, "move a file from c:/disk.txt"},
    {function() return VornIO.MoveFile("disk.txt", "/tmp/vorn_absolute_refused.txt") end,
     "move a file to /tmp/vorn_absolute_refused.txt"},
    {function() return VornIO.DeleteFile("../*.txt") > 0 end, "delete a file ../*.txt"},
    {function() return VornIO.CreateDirectory("../escaped_dir/") end,
     "create a directory ../escaped_dir/"},
    {function() return VornIO.ChangeFileExtension("c:/a.txt", "lua") ~= "" end,
     "change file extension to a file c:/a.txt"},
    {function() return VornIO.CreateZip("../escaped.zip", nil):IsValid() end,
     "create a zip file ../escaped.zip"},
    {function() return VornIO.BackupFile("/etc/hostname") end, "back up a file /etc/hostname"},
    {function() return VornBootStrapper.SaveToFile("../escaped.xml") end,
     "save the bootstrapper to ../escaped.xml"},
  }
  for i, row in ipairs(refusals) do
    VornTest.check(not row[1](), "refused: " .. row[2])
    VornTest.check(VornTest.logged("security alert: some one is telling the engine to " .. row[2] ..
      " which is not allowed"), "logged: " .. row[2])
  end
  VornEngine.WriteConfigFile("../escaped.txt")
  VornTest.check(VornTest.logged("write the configuration to ../escaped.txt"), "config refused")
end)

VornTest.case("the zip writer writes an archive", function()
  local zip = VornIO.CreateZip("out/made.zip", nil)
  VornTest.check(zip:IsValid(), "created")
  VornTest.equal(zip:ZipAddFolder("folder/"), 0, "folder")
  VornTest.equal(zip:ZipAdd("folder/disk.txt", "disk.txt"), 0, "file")
  local copy = zip
  VornTest.equal(copy:close(), 0, "closed")
  VornTest.equal(zip:close(), -1, "closed again through the other copy")
  VornTest.check(not zip:IsValid(), "invalid after close")
end)

VornTest.case("handles used after their object is gone are harmless", function()
  local f = VornIO.open("disk.txt", "r")
  local g = f
  f:close()
  VornTest.check(not g:IsValid(), "the copy sees the close")
  VornTest.equal(g:readline(), nil, "readline")
  VornTest.equal(g:GetText(), nil, "GetText")
  g:write("x", 1)
  g:close()
  VornTest.check(not g:SetEndOfFile(), "a failed SetEndOfFile is not reported as success")
  VornTest.check(VornTest.logged("warning: VornFileObject.readline on an invalid handle"), "logged")
  local none = VornIO.VornFileObject()
  VornTest.check(not none:IsValid(), "default handle")
  local attr = VornAttributeObject()
  VornTest.equal(attr:GetClassID(), -1, "default attribute handle")
  VornTest.equal(attr:GetField("x", 5), 5, "default returned")
end)
