-- Writers stay inside the working folder: "out" is a link to a folder outside it, and every
-- writer refuses a path through it with the security alert; databases take the same rule and
-- are never opened as URIs; the zip writer stores only safe, single names.
local sqlite3 = luaopen_sqlite3()

local function alerted(text)
  return VornTest.logged("Security Alert: ") and VornTest.logged(text)
end

VornTest.case("every writer refuses a path through a link that leads out", function()
  local settings = VornEngine.GetAttributeObject()
  local writers = {
    {"open for writing", function() return VornIO.open("out/new.txt", "w"):IsValid() end},
    {"open for appending", function() return VornIO.open("out/keep.txt", "a"):IsValid() end},
    {"open a link to a file", function() return VornIO.open("inside_link.txt", "w"):IsValid() end},
    {"CopyFile", function() return VornIO.CopyFile("source.txt", "out/copy.txt", true) end},
    {"CopyFile over a link", function() return VornIO.CopyFile("source.txt", "inside_link.txt", true) end},
    {"MoveFile into", function() return VornIO.MoveFile("source.txt", "out/moved.txt") end},
    {"MoveFile out of", function() return VornIO.MoveFile("out/victim.txt", "here/stolen.txt") end},
    {"DeleteFile", function() return VornIO.DeleteFile("out/*.txt") > 0 end},
    {"CreateDirectory", function() return VornIO.CreateDirectory("out/newdir/") end},
    {"CreateDirectory below", function() return VornIO.CreateDirectory("out/sub/deeper/") end},
    {"BackupFile", function() return VornIO.BackupFile("out/keep.txt") end},
    {"CreateZip", function() return VornIO.CreateZip("out/new.zip", nil):IsValid() end},
    {"CreateZip over a link", function() return VornIO.CreateZip("inside_link.txt", nil):IsValid() end},
    {"SaveToFile", function() return VornBootStrapper.SaveToFile("out/boot.xml") end},
  }
  for _, row in ipairs(writers) do
    VornTest.check(not row[2](), "refused: " .. row[1])
  end
  -- Downloads are refused before any connection is made.
  KRT.AsyncDownload("http://127.0.0.1:9/x", "out/async.txt", "", "")
  VornTest.equal(KRT.Download("http://127.0.0.1:9/x", "out/sync.txt", "", ""), 0, "Download")
  VornTest.check(VornTest.logged("Security Alert: download refused for out/async.txt"), "AsyncDownload")
  VornEngine.WriteConfigFile("out/config.txt")
  settings:PrintObject("out/printed.txt")
  VornTest.check(alerted("path leads outside the working directory"), "the alert names the reason")
  VornTest.check(alerted("the file is a link"), "a link at the file itself is named")
  -- Writers still work inside, next to the link.
  VornTest.check(VornIO.CopyFile("source.txt", "here/copy.txt", true), "copy inside")
  VornTest.check(VornIO.CreateDirectory("here/a/b/"), "directories inside")
  VornTest.check(VornIO.open("here/a/b/w.txt", "w"):IsValid(), "write inside")
  -- ".." is taken as text before anything is resolved: "out/.." is the working folder itself.
  local f = VornIO.open("out/../escaped.txt", "w")
  VornTest.check(f:IsValid(), "out/.. is the working folder")
  f:close()
  VornTest.check(VornIO.DoesFileExist("escaped.txt"), "written inside")
end)

VornTest.case("databases take the write-path rule and are never URIs", function()
  for _, name in ipairs({"../up.db", "../../x.db", "out/link.db", "file:out/uri.db?mode=rwc",
                         "/tmp/vorn_confinement_absolute.db"}) do
    local rc, db = sqlite3.open(name)
    VornTest.equal(rc, 1, "refused: " .. name)
    VornTest.equal(db, nil, "no handle: " .. name)
    VornTest.check(VornTest.logged("Can not open database: " .. name:gsub("^/", "")), "logged: " .. name)
  end
  VornTest.check(alerted("the name holds ':'"), "URI refused with the alert")
  local rc, deep = sqlite3.open("sub/dir/deep.db")
  VornTest.equal(rc, 1, "a missing folder")
  VornTest.check(VornTest.logged("(does its folder exist?)"), "the reason is logged")

  local _, memory = sqlite3.open(":memory:")
  VornTest.equal(memory:exec("CREATE TABLE t(x); INSERT INTO t VALUES(1)"), sqlite3.OK, "memory works")
  VornTest.check(memory:exec("ATTACH DATABASE 'out/x.db' AS a") ~= sqlite3.OK, "ATTACH through the link")
  VornTest.check(memory:exec("ATTACH DATABASE '../x.db' AS a") ~= sqlite3.OK, "ATTACH above")
  VornTest.check(memory:exec("ATTACH DATABASE 'o' || 'ut/y.db' AS a") ~= sqlite3.OK, "ATTACH of a computed name")
  VornTest.check(memory:exec("VACUUM INTO 'out/v.db'") ~= sqlite3.OK, "VACUUM INTO through the link")
  VornTest.check(alerted("database attach refused"), "attach refusals logged")
  VornTest.equal(memory:exec("ATTACH DATABASE 'here/attached.db' AS a"), sqlite3.OK, "ATTACH inside")
  VornTest.equal(memory:exec("CREATE TABLE a.t(y); INSERT INTO a.t VALUES(2)"), sqlite3.OK, "write attached")
  VornTest.equal(memory:exec("VACUUM INTO 'here/vacuumed.db'"), sqlite3.OK, "VACUUM INTO inside")
  memory:close()

  local _, inside = sqlite3.open("here/inside.db")
  VornTest.equal(inside:exec("CREATE TABLE t(x)"), sqlite3.OK, "a database inside works")
  inside:close()
  VornTest.check(VornIO.DoesFileExist("here/inside.db"), "file inside")
  VornTest.check(VornIO.DoesFileExist("here/vacuumed.db"), "vacuumed inside")
end)

VornTest.case("the zip writer stores only safe, single names", function()
  local zip = VornIO.CreateZip("here/names.zip", nil)
  VornTest.check(zip:IsValid(), "created")
  VornTest.equal(zip:ZipAdd("a\\b.txt", "source.txt"), 0, "backslashes become slashes")
  VornTest.equal(zip:ZipAdd("/x.txt", "source.txt"), 0, "a leading slash is dropped")
  VornTest.check(zip:ZipAdd("x.txt", "source.txt") ~= 0, "a duplicate is refused")
  VornTest.check(zip:ZipAdd("C:/x.txt", "source.txt") ~= 0, "the same name after the drive")
  VornTest.check(zip:ZipAdd("../../x", "source.txt") ~= 0, "climbing out")
  VornTest.check(zip:ZipAdd("a/../../x", "source.txt") ~= 0, "climbing out from inside")
  VornTest.check(zip:ZipAddFolder("../up") ~= 0, "a folder above")
  VornTest.equal(zip:ZipAddFolder("dir"), 0, "folder")
  VornTest.equal(zip:ZipAdd("ÄÖ/naïve.txt", "source.txt"), 0, "a UTF-8 name")
  VornTest.equal(zip:close(), 0, "closed")
  VornTest.check(VornTest.logged("zip entry name ../../x refused"), "refusal logged")
  VornTest.check(VornTest.logged("the archive already holds x.txt"), "duplicate logged")
end)
