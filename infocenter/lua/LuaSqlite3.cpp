// The script module "sqlite3". Functions take the handle first, so both sqlite3.step(stmt) and
// stmt:step() work. Result codes are SQLite's; a handle whose database was closed, or whose
// statement was finalized, gives SQLITE_MISUSE (21) or nil and touches nothing.
#include "infocenter/lua/LuaSqlite3.h"

#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <new>
#include <sqlite3.h>
#include <string>

#include "infocenter/db/ICDBManager.h"

namespace VornInfoCenter
{
namespace
{
// These names key the metatables in the Lua registry. luaL_checkudata looks them up on each call,
// so creation and checks must use the same constant.
constexpr const char* kDbType = "vorn.sqlite3.db";
constexpr const char* kStmtType = "vorn.sqlite3.stmt";

// Lives in a block that Lua allocates and frees without running destructors, which is why the name
// is a pointer that DbGc deletes. The entity belongs to the registry and is shared with other
// handles to the same name.
struct LuaDb
{
    DBEntity* entity;
    std::u16string* name; // the registry key at open time
    bool closed;
};

// Owns its SQLite statement until finalize or collection. The db pointer is a plain one into
// another userdata, which stays valid because Prepare stores that userdata as this one's user
// value.
struct LuaStmt
{
    sqlite3_stmt* statement;
    LuaDb* db;
};

// The entity behind a handle, or null when the handle no longer reaches an open database
// of the name it was opened with (closed, reopened elsewhere, or the registry was finalized).
DBEntity* LiveEntity(const LuaDb* db)
{
    // The closed flag has to be tested first: a handle without a name is marked closed, and the
    // next test reads the name.
    if (db->closed || db->entity == nullptr)
        return nullptr;
    // The registry is asked before the entity is touched, so a stored pointer is followed only
    // after the registry has returned the same one.
    if (CICDBManager::GetDB(db->name->c_str()) != db->entity || !db->entity->IsValid())
        return nullptr;
    return db->entity;
}

LuaDb* CheckDb(lua_State* L)
{
    return static_cast<LuaDb*>(luaL_checkudata(L, 1, kDbType));
}

// An argument of the wrong type raises a Lua error, while a handle that is merely closed gives
// null for the caller to report.
sqlite3* CheckConnection(lua_State* L)
{
    DBEntity* entity = LiveEntity(CheckDb(L));
    return entity != nullptr ? entity->GetConnection() : nullptr;
}

LuaStmt* CheckStmtHandle(lua_State* L)
{
    return static_cast<LuaStmt*>(luaL_checkudata(L, 1, kStmtType));
}

// The statement, or null once finalized or when its database is no longer reachable.
sqlite3_stmt* CheckStmt(lua_State* L)
{
    LuaStmt* handle = CheckStmtHandle(L);
    if (handle->statement == nullptr)
        return nullptr;
    DBEntity* entity = LiveEntity(handle->db);
    // A statement belongs to the connection that prepared it. An entity closed and opened again
    // under the same name passes LiveEntity, so the connections are compared too.
    if (entity == nullptr || entity->GetConnection() != sqlite3_db_handle(handle->statement))
        return nullptr;
    return handle->statement;
}

// Lua numbers are doubles: the integer part, held to the 64-bit range (NaN gives 0).
sqlite3_int64 ToInt64(lua_Number number)
{
    // A double cannot hold 2^63 - 1, so the upper test is against 2^63 itself. Converting an
    // out-of-range double is undefined in C++, hence the limits come before the cast: 1e19 gives
    // INT64_MAX and -2.7 gives -2.
    constexpr lua_Number kLimit = 9223372036854775808.0; // 2^63
    if (std::isnan(number))
        return 0;
    if (number >= kLimit)
        return INT64_MAX;
    // Exactly -2^63 is representable in both types, so it passes this test and converts unchanged.
    if (number < -kLimit)
        return INT64_MIN;
    return static_cast<sqlite3_int64>(number);
}

// Returns the number of Lua results, so a function can end with "return PushCode(...)".
int PushCode(lua_State* L, int code)
{
    lua_pushinteger(L, code);
    return 1;
}

// ---- database handles ----

int Open(lua_State* L)
{
    // Returns a code and a handle, or a code and nil. Opening a name that is already open reaches
    // the same entity, so its connection is shared between the handles.
    const char* name = luaL_checkstring(L, 1);
    DBEntity* entity = CICDBManager::OpenDBEntity(name);
    if (entity == nullptr || !entity->IsValid())
    {
        lua_pushinteger(L, SQLITE_ERROR);
        lua_pushnil(L);
        return 2;
    }
    lua_pushinteger(L, SQLITE_OK);
    auto* db = static_cast<LuaDb*>(lua_newuserdata(L, sizeof(LuaDb)));
    // The fields are set before the metatable is attached, because from then on DbGc may run on
    // this block. Deleting a null name does nothing.
    db->entity = entity;
    db->name = nullptr;
    db->closed = false;
    luaL_setmetatable(L, kDbType);
    db->name = new (std::nothrow) std::u16string(entity->GetName());
    // Without its name the handle cannot be matched with the registry, so it starts out closed and
    // LiveEntity stops before reading the name.
    if (db->name == nullptr)
        db->closed = true;
    return 2;
}

// Frees only the name. The database stays open when a handle is collected, since other users of
// the name may still need it; closing takes an explicit close.
int DbGc(lua_State* L)
{
    LuaDb* db = CheckDb(L);
    delete db->name;
    db->name = nullptr;
    db->closed = true;
    return 0;
}

// Closes the shared entity, not just this handle: other handles to the same name find it no longer
// valid in LiveEntity and answer as closed.
int Close(lua_State* L)
{
    LuaDb* db = CheckDb(L);
    DBEntity* entity = LiveEntity(db);
    if (entity == nullptr)
        return PushCode(L, SQLITE_MISUSE);
    entity->CloseDB();
    // An entity that is still valid was not closed. The flag then stays false, so the script can
    // finalize its statements and try again.
    if (entity->IsValid())
        return PushCode(L, SQLITE_BUSY);
    db->closed = true;
    return PushCode(L, SQLITE_OK);
}

// Asks the registry instead of reading the flag alone, so it turns false also when another handle
// closed the database.
int IsOpen(lua_State* L)
{
    lua_pushboolean(L, LiveEntity(CheckDb(L)) != nullptr);
    return 1;
}

// SQLite keeps this code per connection and later calls replace it, so a script should read it
// straight after the failure.
int ErrCode(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    return PushCode(L, connection != nullptr ? sqlite3_errcode(connection) : SQLITE_MISUSE);
}

int ErrMsg(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    // lua_pushstring copies the message, which SQLite may overwrite on the next call.
    lua_pushstring(L, connection != nullptr ? sqlite3_errmsg(connection) : "database is closed");
    return 1;
}

// A closed database gives 0, the same as a statement that changed no rows; isopen tells them
// apart.
int Changes(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    lua_pushinteger(L, connection != nullptr ? sqlite3_changes(connection) : 0);
    return 1;
}

// Counts from the opening of the connection, so changes made through other handles to it are
// included.
int TotalChanges(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    lua_pushinteger(L, connection != nullptr ? sqlite3_total_changes(connection) : 0);
    return 1;
}

int LastInsertRowId(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    // Passed as a double, so row ids are exact up to 2^53: 9007199254740993 would arrive as
    // 9007199254740992.
    lua_pushnumber(L, connection != nullptr
                          ? static_cast<lua_Number>(sqlite3_last_insert_rowid(connection))
                          : 0);
    return 1;
}

// Pushes exactly one value whatever the column holds, with nil for NULL. Exec relies on this for
// its stack positions.
void PushColumn(lua_State* L, sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_INTEGER:
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(statement, column)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT:
        // The length is given explicitly, so text containing zero bytes arrives whole.
        lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                        static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        break;
    case SQLITE_BLOB:
    {
        const void* data = sqlite3_column_blob(statement, column);
        // SQLite returns a null pointer for a blob of length zero; it becomes an empty string,
        // which keeps it distinct from NULL.
        lua_pushlstring(L, data != nullptr ? static_cast<const char*>(data) : "",
                        static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        break;
    }
    default:
        lua_pushnil(L);
        break;
    }
}

// exec(db, sql [, callback]): runs every statement of the text. For each row the callback gets
// (column count, values, names); a callback result other than nil, false or 0 stops the run
// with SQLITE_ABORT. Errors raised by the callback pass on after the statement is finalized.
int Exec(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    const char* sql = luaL_checkstring(L, 2);
    const bool hasCallback = !lua_isnoneornil(L, 3);
    if (hasCallback)
        luaL_checktype(L, 3, LUA_TFUNCTION);
    // This comes after the argument checks, so a wrong argument raises an error even when the
    // database is closed.
    if (connection == nullptr)
        return PushCode(L, SQLITE_MISUSE);
    const char* tail = sql;
    while (tail != nullptr && *tail != '\0')
    {
        sqlite3_stmt* statement = nullptr;
        // Compiles the first statement and moves tail past it. For "DELETE FROM a; DELETE FROM b"
        // the first pass leaves " DELETE FROM b" for the second. An error ends the run here, and
        // this function does not undo statements that already ran.
        int rc = sqlite3_prepare_v2(connection, tail, -1, &statement, &tail);
        if (rc != SQLITE_OK)
            return PushCode(L, rc);
        // Blank text or a lone comment compiles to no statement, with SQLITE_OK.
        if (statement == nullptr)
            continue;
        const int columns = sqlite3_column_count(statement);
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        {
            // Rows are still stepped through without a callback, because the statement's work is
            // complete only at SQLITE_DONE.
            if (!hasCallback)
                continue;
            // The stack is built in call order: function, column count, values table, names table.
            lua_pushvalue(L, 3);
            lua_pushinteger(L, columns);
            lua_createtable(L, columns, 0);
            lua_createtable(L, columns, 0);
            for (int i = 0; i < columns; ++i)
            {
                PushColumn(L, statement, i);
                // The value is on top, with names at -2 and values at -3. SQL column 0 goes to Lua
                // index 1. A NULL stores nil and leaves a hole, so the callback should use the
                // count and not the table length.
                lua_rawseti(L, -3, i + 1);
                lua_pushstring(L, sqlite3_column_name(statement, i));
                lua_rawseti(L, -2, i + 1);
            }
            // A protected call is needed because a Lua error would otherwise jump out of this
            // function and skip the finalize. The error value stays on top of the stack for
            // lua_error.
            if (lua_pcall(L, 3, 1, 0) != LUA_OK)
            {
                sqlite3_finalize(statement);
                return lua_error(L);
            }
            // Numbers are tested first because Lua treats 0 as true. lua_isnumber also accepts
            // numeric strings, so 0 and "0" both continue, while true, 1 or "stop" end the run.
            const bool stop =
                lua_isnumber(L, -1) ? lua_tonumber(L, -1) != 0 : lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
            if (stop)
            {
                sqlite3_finalize(statement);
                return PushCode(L, SQLITE_ABORT);
            }
        }
        sqlite3_finalize(statement);
        // The row loop ends with SQLITE_DONE or an error, and rc still holds that result because
        // finalize's own is not stored.
        if (rc != SQLITE_DONE)
            return PushCode(L, rc);
    }
    return PushCode(L, SQLITE_OK);
}

// prepare(db, sql) -> code, statement (nil on failure), the text after the first statement
int Prepare(lua_State* L)
{
    sqlite3* connection = CheckConnection(L);
    size_t length = 0;
    const char* sql = luaL_checklstring(L, 2, &length);
    if (connection == nullptr)
    {
        lua_pushinteger(L, SQLITE_MISUSE);
        lua_pushnil(L);
        return 2;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection, sql, static_cast<int>(length), &statement, &tail);
    // Pushed before the handle because Lua returns results in the order they were pushed.
    lua_pushinteger(L, rc);
    // Empty text or a lone comment gives SQLITE_OK with no statement, so the script sees code 0
    // and nil. Finalizing a null statement is a harmless no-op.
    if (rc != SQLITE_OK || statement == nullptr)
    {
        sqlite3_finalize(statement);
        lua_pushnil(L);
        return 2;
    }
    auto* handle = static_cast<LuaStmt*>(lua_newuserdata(L, sizeof(LuaStmt)));
    handle->statement = statement;
    // Returns the same userdata that CheckConnection used, argument 1. Lua does not move userdata,
    // so the pointer can be kept.
    handle->db = CheckDb(L);
    luaL_setmetatable(L, kStmtType);
    // The statement keeps its database handle alive.
    lua_pushvalue(L, 1);
    // Pops the copy of the database handle and leaves the statement handle on top, as the second
    // result.
    lua_setuservalue(L, -2);
    // A script can pass this text to prepare again to work through several statements one by one.
    lua_pushstring(L, tail != nullptr ? tail : "");
    return 3;
}

// ---- statements ----

int StmtGc(lua_State* L)
{
    LuaStmt* handle = CheckStmtHandle(L);
    if (handle->statement != nullptr)
        sqlite3_finalize(handle->statement);
    // Null marks the handle as finalized, so the statement is not released twice.
    handle->statement = nullptr;
    return 0;
}

// Releases the statement at once instead of waiting for collection; the Lua handle remains but is
// dead. A second call gives SQLITE_MISUSE. An error of the last step is not repeated here, as
// SQLite's own result is dropped.
int Finalize(lua_State* L)
{
    LuaStmt* handle = CheckStmtHandle(L);
    if (handle->statement == nullptr)
        return PushCode(L, SQLITE_MISUSE);
    sqlite3_finalize(handle->statement);
    handle->statement = nullptr;
    return PushCode(L, SQLITE_OK);
}

// Gives SQLITE_ROW while there is a row to read, SQLITE_DONE at the end, or an error code.
int Step(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    return PushCode(L, statement != nullptr ? sqlite3_step(statement) : SQLITE_MISUSE);
}

// Makes the statement ready to run again and keeps its bound values. SQLite returns the error of
// the last step here, so a code other than OK need not mean that the reset failed.
int Reset(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    return PushCode(L, statement != nullptr ? sqlite3_reset(statement) : SQLITE_MISUSE);
}

// Sets the parameters back to NULL, which reset does not do.
int ClearBindings(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    return PushCode(L, statement != nullptr ? sqlite3_clear_bindings(statement) : SQLITE_MISUSE);
}

// A parameter given by its 1-based index or by its full name ("@id", ":id", "$id").
int ParameterIndex(lua_State* L, sqlite3_stmt* statement)
{
    // lua_type is used because lua_isstring is true for numbers as well. The string "2" is
    // therefore looked up as a name, while the number 2 is an index. An unknown name gives 0.
    if (lua_type(L, 2) == LUA_TSTRING)
        return statement != nullptr ? sqlite3_bind_parameter_index(statement, lua_tostring(L, 2))
                                    : 0;
    return static_cast<int>(luaL_checkinteger(L, 2));
}

// Values are bound as copies: the script's strings may be collected before the step.
int BindValue(lua_State* L, sqlite3_stmt* statement, int index, int valueIndex)
{
    // A missing value is treated like nil, so bind(stmt, 1) binds NULL.
    switch (lua_type(L, valueIndex))
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return sqlite3_bind_null(statement, index);
    case LUA_TBOOLEAN:
        return sqlite3_bind_int(statement, index, lua_toboolean(L, valueIndex));
    case LUA_TNUMBER:
    {
        const lua_Number number = lua_tonumber(L, valueIndex);
        // Whole numbers are bound as integers: 3 is stored as integer 3, and 3.5 as a double. The
        // bound of 9.2e18 lies just under 2^63, which keeps the cast in range; infinity fails it,
        // and NaN fails the floor comparison.
        if (std::floor(number) == number && std::fabs(number) < 9.2e18)
            return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(number));
        return sqlite3_bind_double(statement, index, number);
    }
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, valueIndex, &length);
        // Strings are bound as text here; binary data needs bind_blob.
        return sqlite3_bind_text(statement, index, text, static_cast<int>(length),
                                 SQLITE_TRANSIENT);
    }
    default:
        // luaL_argerror raises a Lua error and does not return.
        return luaL_argerror(L, valueIndex, "nil, boolean, number or string expected");
    }
}

int Bind(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    // Read before the handle is tested, so an index of the wrong type raises an error on a dead
    // handle too.
    const int index = ParameterIndex(L, statement);
    if (statement == nullptr)
        return PushCode(L, SQLITE_MISUSE);
    // An unknown parameter name arrives as index 0 and is answered with SQLITE_RANGE before the
    // value is looked at.
    return PushCode(L, index > 0 ? BindValue(L, statement, index, 3) : SQLITE_RANGE);
}

// Travels as an integer upvalue from kTypedStmtMethods to BindTyped. Both sides use the names, so
// the order is free to change.
enum class BindKind
{
    kInt,
    kDouble,
    kText,
    kBlob,
    kNull
};

// bind_int, bind_double, bind_text, bind_blob and bind_null: the kind is the upvalue.
int BindTyped(lua_State* L)
{
    const auto kind = static_cast<BindKind>(lua_tointeger(L, lua_upvalueindex(1)));
    sqlite3_stmt* statement = CheckStmt(L);
    const int index = ParameterIndex(L, statement);
    size_t length = 0;
    const char* text = nullptr;
    lua_Number number = 0;
    // The value is checked by kind, so unlike bind, a nil raises an error except for bind_null.
    // Lua's usual conversions apply: bind_text accepts a number and bind_int accepts "12".
    if (kind == BindKind::kText || kind == BindKind::kBlob)
        text = luaL_checklstring(L, 3, &length);
    else if (kind != BindKind::kNull)
        number = luaL_checknumber(L, 3);
    if (statement == nullptr)
        return PushCode(L, SQLITE_MISUSE);
    switch (kind)
    {
    case BindKind::kInt:
        // Drops the fraction, so bind_int with 2.9 binds 2 where bind would bind 2.9. An index out
        // of range is left for SQLite to refuse.
        return PushCode(L, sqlite3_bind_int64(statement, index, ToInt64(number)));
    case BindKind::kDouble:
        return PushCode(L, sqlite3_bind_double(statement, index, number));
    case BindKind::kText:
        return PushCode(L, sqlite3_bind_text(statement, index, text, static_cast<int>(length),
                                             SQLITE_TRANSIENT));
    case BindKind::kBlob:
        // An empty Lua string has a non-null pointer, so it is bound as a blob of length zero and
        // not as NULL.
        return PushCode(L, sqlite3_bind_blob(statement, index, text, static_cast<int>(length),
                                             SQLITE_TRANSIENT));
    case BindKind::kNull:
        break;
    }
    return PushCode(L, sqlite3_bind_null(statement, index));
}

// SQLite reports the largest parameter index, so a statement whose only parameter is "?5" gives 5.
int BindParameterCount(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    lua_pushinteger(L, statement != nullptr ? sqlite3_bind_parameter_count(statement) : 0);
    return 1;
}

// The name must include its prefix character; 0 means that it was not found or that the handle is
// dead.
int BindParameterIndex(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    const char* name = luaL_checkstring(L, 2);
    lua_pushinteger(L, statement != nullptr ? sqlite3_bind_parameter_index(statement, name) : 0);
    return 1;
}

// A plain "?" parameter has no name and gives nil, as does an index out of range.
int BindParameterName(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    const int index = static_cast<int>(luaL_checkinteger(L, 2));
    const char* name =
        statement != nullptr ? sqlite3_bind_parameter_name(statement, index) : nullptr;
    if (name != nullptr)
        lua_pushstring(L, name);
    else
        lua_pushnil(L);
    return 1;
}

// Known as soon as the statement is prepared, and 0 for one that returns no columns.
int ColumnCount(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    lua_pushinteger(L, statement != nullptr ? sqlite3_column_count(statement) : 0);
    return 1;
}

// Unlike column_count, this is 0 when there is no current row, such as before the first step or
// after SQLITE_DONE.
int DataCount(lua_State* L)
{
    sqlite3_stmt* statement = CheckStmt(L);
    lua_pushinteger(L, statement != nullptr ? sqlite3_data_count(statement) : 0);
    return 1;
}

// Columns are numbered from 0, as in SQLite. Out of range or on a dead handle: nil.
sqlite3_stmt* CheckColumn(lua_State* L, int& column)
{
    sqlite3_stmt* statement = CheckStmt(L);
    column = static_cast<int>(luaL_checkinteger(L, 2));
    // The range comes from the prepared statement and not from the current row, so column names
    // can be read before the first step.
    if (statement == nullptr || column < 0 || column >= sqlite3_column_count(statement))
        return nullptr;
    return statement;
}

// The counterpart of BindKind for reading, carried to ColumnTyped in the same way.
enum class ColumnKind
{
    kName,
    kDeclType,
    kType,
    kInt,
    kDouble,
    kText,
    kBlob,
    kValue
};

// column_name, column_decltype, column_type, column_int, column_double, column_text,
// column_blob and column: the kind is the upvalue. A NULL text or blob gives nil.
int ColumnTyped(lua_State* L)
{
    const auto kind = static_cast<ColumnKind>(lua_tointeger(L, lua_upvalueindex(1)));
    int column = 0;
    sqlite3_stmt* statement = CheckColumn(L, column);
    if (statement == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    // Taken before any value is read, because SQLite leaves the column type undefined once a read
    // has converted the value.
    const bool isNull = sqlite3_column_type(statement, column) == SQLITE_NULL;
    switch (kind)
    {
    case ColumnKind::kName:
        lua_pushstring(L, sqlite3_column_name(statement, column));
        break;
    case ColumnKind::kDeclType:
        // SQLite gives null for an expression such as COUNT(*), and lua_pushstring turns null into
        // nil.
        lua_pushstring(L, sqlite3_column_decltype(statement, column));
        break;
    case ColumnKind::kType:
        // The number matches the module's INTEGER, FLOAT, TEXT, BLOB and NULL constants.
        lua_pushinteger(L, sqlite3_column_type(statement, column));
        break;
    case ColumnKind::kInt:
        // SQLite converts other types: the text "12abc" reads as 12, and NULL as 0. Only column
        // and column_type show a NULL in a numeric column.
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(statement, column)));
        break;
    case ColumnKind::kDouble:
        lua_pushnumber(L, sqlite3_column_double(statement, column));
        break;
    case ColumnKind::kText:
    case ColumnKind::kBlob:
    {
        if (isNull)
        {
            lua_pushnil(L);
            break;
        }
        // A number read as text is converted first; the byte count is then the text's.
        const void* data = kind == ColumnKind::kText
                               ? static_cast<const void*>(sqlite3_column_text(statement, column))
                               : sqlite3_column_blob(statement, column);
        // NULL was handled above, so a null pointer is treated as empty content.
        lua_pushlstring(L, data != nullptr ? static_cast<const char*>(data) : "",
                        static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        break;
    }
    case ColumnKind::kValue:
        // Keeps the type stored in the row, where the typed forms convert.
        PushColumn(L, statement, column);
        break;
    }
    return 1;
}

// Installed twice, as methods of the handle and as functions of the module. The null pair ends the
// list for luaL_setfuncs.
const luaL_Reg kDbMethods[] = {{"close", Close},
                               {"isopen", IsOpen},
                               {"errcode", ErrCode},
                               {"errmsg", ErrMsg},
                               {"changes", Changes},
                               {"total_changes", TotalChanges},
                               {"last_insert_rowid", LastInsertRowId},
                               {"exec", Exec},
                               {"prepare", Prepare},
                               {nullptr, nullptr}};

const luaL_Reg kStmtMethods[] = {{"step", Step},
                                 {"reset", Reset},
                                 {"finalize", Finalize},
                                 {"clear_bindings", ClearBindings},
                                 {"bind", Bind},
                                 {"bind_parameter_count", BindParameterCount},
                                 {"bind_parameter_index", BindParameterIndex},
                                 {"bind_parameter_name", BindParameterName},
                                 {"column_count", ColumnCount},
                                 {"data_count", DataCount},
                                 {nullptr, nullptr}};

// Lets one C function serve several script names: the kind is stored with the closure and read
// back as upvalue 1.
struct TypedFunction
{
    const char* name;
    lua_CFunction function;
    int kind;
};

const TypedFunction kTypedStmtMethods[] = {
    {"bind_int", BindTyped, static_cast<int>(BindKind::kInt)},
    {"bind_double", BindTyped, static_cast<int>(BindKind::kDouble)},
    {"bind_text", BindTyped, static_cast<int>(BindKind::kText)},
    {"bind_blob", BindTyped, static_cast<int>(BindKind::kBlob)},
    {"bind_null", BindTyped, static_cast<int>(BindKind::kNull)},
    {"column_name", ColumnTyped, static_cast<int>(ColumnKind::kName)},
    {"column_decltype", ColumnTyped, static_cast<int>(ColumnKind::kDeclType)},
    {"column_type", ColumnTyped, static_cast<int>(ColumnKind::kType)},
    {"column_int", ColumnTyped, static_cast<int>(ColumnKind::kInt)},
    {"column_double", ColumnTyped, static_cast<int>(ColumnKind::kDouble)},
    {"column_text", ColumnTyped, static_cast<int>(ColumnKind::kText)},
    {"column_blob", ColumnTyped, static_cast<int>(ColumnKind::kBlob)},
    {"column", ColumnTyped, static_cast<int>(ColumnKind::kValue)},
};

// Adds the statement functions to the table on top of the stack.
void SetStmtFunctions(lua_State* L)
{
    luaL_setfuncs(L, kStmtMethods, 0);
    for (const TypedFunction& f : kTypedStmtMethods)
    {
        lua_pushinteger(L, f.kind);
        // Takes the kind off the stack as upvalue 1; lua_setfield then takes the closure, which
        // leaves the table on top for the next round.
        lua_pushcclosure(L, f.function, 1);
        lua_setfield(L, -2, f.name);
    }
}

void SetDbFunctions(lua_State* L)
{
    luaL_setfuncs(L, kDbMethods, 0);
}

void MakeHandleType(lua_State* L, const char* type, void (*setFunctions)(lua_State*),
                    lua_CFunction gc)
{
    // Returns 0 when this state already has the type, so opening the module again keeps the
    // existing metatable and the handles that use it. The metatable is on the stack either way,
    // hence the common pop.
    if (luaL_newmetatable(L, type) != 0)
    {
        lua_newtable(L);
        setFunctions(L);
        // Methods live in a table of their own, so __gc cannot be reached as a method of a handle.
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
        lua_pushstring(L, type);
        // With this field set, getmetatable gives a script the type name in place of the
        // metatable, and setmetatable on it is refused.
        lua_setfield(L, -2, "__metatable");
    }
    lua_pop(L, 1);
}

struct Constant
{
    const char* name;
    int value;
};

// Lets scripts compare with names, as in "stmt:step() == sqlite3.ROW".
const Constant kConstants[] = {
    {"OK", SQLITE_OK},         {"ERROR", SQLITE_ERROR},     {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED}, {"ABORT", SQLITE_ABORT},     {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISUSE", SQLITE_MISUSE}, {"RANGE", SQLITE_RANGE},     {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},     {"INTEGER", SQLITE_INTEGER}, {"FLOAT", SQLITE_FLOAT},
    {"TEXT", SQLITE_TEXT},     {"BLOB", SQLITE_BLOB},       {"NULL", SQLITE_NULL},
};
} // namespace

int OpenLuaSqlite3(lua_State* L)
{
    // Both handle types are registered before the module is returned, since Open and Prepare
    // attach them by name. Each call builds a new module table.
    MakeHandleType(L, kDbType, SetDbFunctions, DbGc);
    MakeHandleType(L, kStmtType, SetStmtFunctions, StmtGc);
    lua_newtable(L);
    lua_pushcfunction(L, Open);
    lua_setfield(L, -2, "open");
    // Both sets go into one table, so a name used in both would keep only the statement version.
    SetDbFunctions(L);
    SetStmtFunctions(L);
    for (const Constant& constant : kConstants)
    {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    lua_pushstring(L, sqlite3_libversion());
    lua_setfield(L, -2, "version");
    return 1;
}

// Only stores the loader; the handle types and the module table are made when a script calls it.
void RegisterLuaSqlite3(lua_State* L)
{
    lua_pushcfunction(L, OpenLuaSqlite3);
    lua_setglobal(L, "luaopen_sqlite3");
}

} // namespace VornInfoCenter

void VornScripting::RegisterSqlite3Api(lua_State* L)
{
    VornInfoCenter::RegisterLuaSqlite3(L);
}
