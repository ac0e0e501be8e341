-- Creates a table in memory and on disk, inserts rows with bound parameters and reads them
-- back. Sets sqlite3_roundtrip_result to "ok" or to what went wrong.
local sqlite3 = luaopen_sqlite3()

local function check(condition, what)
    if not condition then
        error(what, 2)
    end
end

local function fill(db)
    check(db:exec("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, weight REAL, big INTEGER)") == sqlite3.OK, db:errmsg())
    local rc, insert = db:prepare("INSERT INTO items(name, weight, big) VALUES(@name, @weight, @big)")
    check(rc == sqlite3.OK, db:errmsg())
    for i, name in ipairs({"sword", "shield", "\228\184\173\230\150\135"}) do
        insert:bind("@name", name)
        insert:bind("@weight", i * 1.5)
        insert:bind("@big", 2^40 + i)
        check(insert:step() == sqlite3.DONE, db:errmsg())
        insert:reset()
    end
    check(insert:finalize() == sqlite3.OK, "finalize")
end

local function readBack(db)
    local _, select = db:prepare("SELECT name, weight, big FROM items WHERE weight > @min ORDER BY id")
    select:bind("@min", 2)
    local names = {}
    while select:step() == sqlite3.ROW do
        check(select:column_int(2) - 2^40 == #names + 2, "64-bit column")
        check(select:column_double(1) == (#names + 2) * 1.5, "real column")
        names[#names + 1] = select:column_text(0)
    end
    select:finalize()
    check(#names == 2 and names[1] == "shield" and names[2] == "\228\184\173\230\150\135",
          "rows read back: " .. table.concat(names, ","))
end

local ok, message = pcall(function()
    local code, memory = sqlite3.open(":memory:")
    check(code == 0 and memory, "open :memory:")
    fill(memory)
    readBack(memory)
    check(memory:close() == sqlite3.OK, "close :memory:")

    local _, disk = sqlite3.open("roundtrip.db")
    fill(disk)
    readBack(disk)
    check(disk:close() == sqlite3.OK, "close roundtrip.db")
end)
sqlite3_roundtrip_result = ok and "ok" or tostring(message)
