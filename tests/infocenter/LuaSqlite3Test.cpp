/*
 * Tests the Lua binding for SQLite by running scripts against it. The fixture offers a Lua state
 * with a few standard libraries and the binding; scripts obtain the module from luaopen_sqlite3
 * and check results with assert, and Run returns an empty string when the chunk succeeds. The
 * cases cover binding and reading values, limits of integers, handles whose database or statement
 * is gone, and a file that another program can read. Databases come from the same registry the C++
 * code uses, so its start and end frame each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <lua.hpp>
#include <string>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/lua/LuaSqlite3.h"
#include "tests/infocenter/RunCommand.h"
#include "tests/infocenter/RunLuaChunk.h"

using namespace VornInfoCenter;

namespace
{
class LuaSqlite3Test : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        L = luaL_newstate();
        luaL_requiref(L, "_G", luaopen_base, 1);
        luaL_requiref(L, "string", luaopen_string, 1);
        luaL_requiref(L, "table", luaopen_table, 1);
        // luaL_requiref leaves each of the three modules on the stack; this clears them all before
        // the binding is registered.
        lua_settop(L, 0);
        RegisterLuaSqlite3(L);
    }
    void TearDown() override
    {
        // Closing the state first lets Lua collect the script's database and statement handles
        // before the registry is finalized.
        lua_close(L);
        CICDBManager::Finalize();
    }

    std::string Run(const std::string& code) { return VornTest::RunLuaChunk(L, code); }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(LuaSqlite3Test, BoundRowsRoundTripInMemory)
{
    // The parameters number @name 1, ?2 2, :r 3 and ?4 4, hence a count of 4. Values near 2^40
    // would not fit in 32 bits, and the blob has a zero byte in its middle that would cut it short
    // if treated as a C string. Of rows 1 to 3, id >= 2 leaves row2 and row3. The exec callback
    // returns 1 on its second row, which stops the query with ABORT before the third.
    EXPECT_EQ(Run(R"lua(
        local sqlite3 = luaopen_sqlite3()
        local code, db = sqlite3.open(":memory:")
        assert(code == 0 and db)
        assert(db:exec("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, big INTEGER, r REAL, b BLOB)") == sqlite3.OK)
        local rc, insert = db:prepare("INSERT INTO t(name, big, r, b) VALUES(@name, ?2, :r, ?4)")
        assert(rc == 0, db:errmsg())
        assert(insert:bind_parameter_count() == 4)
        for i = 1, 3 do
            assert(insert:bind("@name", "row" .. i) == 0)
            assert(insert:bind_int(2, 2^40 + i) == 0)
            assert(insert:bind(":r", i + 0.5) == 0)
            assert(insert:bind_blob(4, "a\0b") == 0)
            assert(insert:step() == sqlite3.DONE)
            assert(insert:reset() == 0)
        end
        assert(insert:bind("@missing", 1) == sqlite3.RANGE)
        assert(insert:finalize() == 0)
        assert(db:changes() == 1 and db:last_insert_rowid() == 3)

        local _, select = db:prepare("SELECT id, name, big, r, b FROM t WHERE id >= $min ORDER BY id")
        select:bind("$min", 2)
        local seen = {}
        while select:step() == sqlite3.ROW do
            assert(select:column_type(0) == sqlite3.INTEGER)
            assert(select:column_name(1) == "name")
            assert(select:column_int(2) == 2^40 + select:column_int(0))
            assert(select:column_double(3) == select:column_int(0) + 0.5)
            assert(select:column_blob(4) == "a\0b")
            seen[#seen + 1] = select:column_text(1)
        end
        assert(#seen == 2 and seen[1] == "row2" and seen[2] == "row3", table.concat(seen, ","))
        assert(select:column(9) == nil)
        select:finalize()

        local rows = 0
        assert(db:exec("SELECT name FROM t", function(n, values, names)
            rows = rows + 1
            assert(n == 1 and names[1] == "name")
            return rows == 2 and 1 or 0
        end) == sqlite3.ABORT)
        assert(rows == 2)
        assert(db:exec("INSERT INTO nowhere VALUES(1)") == sqlite3.ERROR)
        assert(db:errmsg():find("no such table"))
        assert(db:close() == 0)
    )lua"),
              "");
}

TEST_F(LuaSqlite3Test, BindIntHoldsNumbersToTheIntegerRange)
{
    // Numbers beyond the 64-bit range are held at its ends, so 2^63 and infinity give the maximum
    // and -2^64 the minimum. NaN becomes 0 and -2.5 is cut to -2. Results are compared as text
    // because a double cannot hold 9223372036854775807 exactly.
    EXPECT_EQ(Run(R"lua(
        local sqlite3 = luaopen_sqlite3()
        local _, db = sqlite3.open(":memory:")
        local _, select = db:prepare("SELECT ?1")
        local cases = {{2^63, "9223372036854775807"}, {-2^64, "-9223372036854775808"},
                       {1/0, "9223372036854775807"}, {0/0, "0"}, {-2.5, "-2"}}
        for _, c in ipairs(cases) do
            assert(select:bind_int(1, c[1]) == 0)
            assert(select:step() == sqlite3.ROW)
            assert(select:column_text(0) == c[2], tostring(c[1]) .. " gave " .. select:column_text(0))
            select:reset()
        end
        select:finalize()
        db:close()
    )lua"),
              "");
}

TEST_F(LuaSqlite3Test, BusyCloseAndDeadHandles)
{
    // A close while stmt is alive returns BUSY and leaves both handles working; finalizing stmt
    // lets the next close succeed. After that, calls on the dead handles return MISUSE. Opening
    // the name again gives a new handle and does not revive the old one. The last statement is
    // stored in a global so that it outlives this chunk.
    EXPECT_EQ(Run(R"lua(
        local sqlite3 = luaopen_sqlite3()
        local _, db = sqlite3.open("busy.db")
        local _, stmt = db:prepare("SELECT 1")
        assert(db:close() == sqlite3.BUSY)
        assert(db:isopen())
        assert(stmt:step() == sqlite3.ROW)
        stmt:finalize()
        assert(stmt:step() == sqlite3.MISUSE)
        assert(db:close() == 0)
        assert(not db:isopen())
        assert(db:exec("SELECT 1") == sqlite3.MISUSE)
        assert(db:errmsg() == "database is closed")
        assert(db:close() == sqlite3.MISUSE)
        -- The next open of the name reopens the same database.
        local code, again = sqlite3.open("busy.db")
        assert(code == 0 and again:isopen() and not db:isopen())
        local bad = sqlite3.open("no/such/dir/x.db")
        assert(bad == 1 and select(2, sqlite3.open("no/such/dir/x.db")) == nil)
        _G.kept = again:prepare("SELECT 2") and select(2, again:prepare("SELECT 2"))
    )lua"),
              "");
    // The registry goes away under a statement the script still holds.
    CICDBManager::Finalize();
    // 21 is SQLite's MISUSE code. The statement has lost its database, so a step is refused, while
    // finalize still returns 0 and the script can clean up as usual.
    EXPECT_EQ(Run("assert(kept:step() == 21); assert(kept:finalize() == 0)"), "");
    // Passing a plain table where a statement is expected must raise a Lua error that names the
    // wanted type.
    EXPECT_NE(Run("luaopen_sqlite3().step({})").find("vorn.sqlite3.stmt expected"),
              std::string::npos);
}

TEST_F(LuaSqlite3Test, DiskDatabaseOpensInTheCommandLineTool)
{
    // The handle is closed at the end so that the file is complete and unlocked for another
    // process. The third name is the UTF-8 bytes e4 b8 ad written as Lua decimal escapes, and the
    // points are 10, 20 and 30.
    ASSERT_EQ(Run(R"lua(
        local sqlite3 = luaopen_sqlite3()
        local _, db = sqlite3.open("scores.db")
        db:exec("CREATE TABLE scores(name TEXT, points INTEGER)")
        local _, insert = db:prepare("INSERT INTO scores VALUES(@name, @points)")
        for i, name in ipairs({"ann", "bo", "\228\184\173"}) do
            insert:bind("@name", name)
            insert:bind("@points", i * 10)
            assert(insert:step() == sqlite3.DONE)
            insert:reset()
        end
        insert:finalize()
        assert(db:close() == 0)
    )lua"),
              "");
    // Needs the sqlite3 command on the machine. Its default output puts one row on a line with
    // columns split by a bar, and the UTF-8 name must come out byte for byte.
    EXPECT_EQ(
        VornTest::RunCommand("sqlite3 scores.db 'SELECT name, points FROM scores ORDER BY points'"),
        "ann|10\nbo|20\n\xe4\xb8\xad|30\n");
}
