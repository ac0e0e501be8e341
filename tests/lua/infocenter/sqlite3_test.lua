-- The sqlite3 module: tables in memory and on disk with bound parameters, handles after close,
-- and a database that exists only inside an archive.
local sqlite3 = luaopen_sqlite3()

local function fill(db)
  VornTest.equal(db:exec("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, weight REAL, big INTEGER)"),
    sqlite3.OK, "create")
  local rc, insert = db:prepare("INSERT INTO items(name, weight, big) VALUES(@name, @weight, @big)")
  VornTest.equal(rc, sqlite3.OK, "prepare insert")
  for i, name in ipairs({"sword", "shield", "中文"}) do
    VornTest.equal(insert:bind("@name", name), sqlite3.OK, "bind name")
    insert:bind("@weight", i * 1.5)
    insert:bind("@big", 2^40 + i)
    VornTest.equal(insert:step(), sqlite3.DONE, "insert " .. name)
    insert:reset()
  end
  VornTest.equal(insert:finalize(), sqlite3.OK, "finalize insert")
  VornTest.equal(db:last_insert_rowid(), 3, "last row id")
end

local function readBack(db)
  local _, select = db:prepare("SELECT name, weight, big FROM items WHERE weight > @min ORDER BY id")
  select:bind("@min", 2)
  local names = {}
  while select:step() == sqlite3.ROW do
    VornTest.equal(select:column_int(2) - 2^40, #names + 2, "64-bit column")
    VornTest.equal(select:column_double(1), (#names + 2) * 1.5, "real column")
    names[#names + 1] = select:column_text(0)
  end
  select:finalize()
  VornTest.equal(table.concat(names, ","), "shield,中文", "rows read back")
end

for _, path in ipairs({":memory:", "roundtrip.db"}) do
  VornTest.case("rows in " .. path, function()
    local code, db = sqlite3.open(path)
    VornTest.equal(code, 0, "open")
    fill(db)
    readBack(db)
    VornTest.equal(db:close(), sqlite3.OK, "close")
  end)
end

VornTest.case("busy close and handles after close", function()
  local _, db = sqlite3.open("busy.db")
  local _, stmt = db:prepare("SELECT 1")
  VornTest.equal(db:close(), sqlite3.BUSY, "close with a statement open")
  VornTest.check(db:isopen(), "still open")
  VornTest.check(VornTest.logged("warning: Can't close database busy.db because the it is busy."), "warned")
  stmt:finalize()
  VornTest.equal(db:close(), sqlite3.OK, "close")
  VornTest.equal(stmt:step(), sqlite3.MISUSE, "finalized statement")
  VornTest.equal(db:exec("SELECT 1"), sqlite3.MISUSE, "closed database")
  local failed, none = sqlite3.open("no/such/folder/x.db")
  VornTest.equal(failed, 1, "open failure")
  VornTest.equal(none, nil, "no handle")
end)

VornTest.case("a database inside an archive", function()
  VornTest.check(VornAsset.OpenArchive("packed.zip"), "archive")
  local code, db = sqlite3.open("database/packed.db")
  VornTest.equal(code, 0, "open")
  local _, select = db:prepare("SELECT name FROM origin")
  VornTest.equal(select:step(), sqlite3.ROW, "row")
  VornTest.equal(select:column_text(0), "zip", "content")
  select:finalize()
  db:close()
  VornTest.check(VornIO.DoesFileExist("temp/tempdatabase/packed.db"), "copied out")
  VornAsset.CloseArchive("packed.zip")
end)
