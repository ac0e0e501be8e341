#pragma once

struct lua_State;

namespace VornInfoCenter
{

// Opens the script module "sqlite3" and returns it (one result): SQL access for scripts, with
// databases opened and closed through CICDBManager. Set as the global luaopen_sqlite3 so that
// a script runs `local sqlite3 = luaopen_sqlite3()`.
int OpenLuaSqlite3(lua_State* L);

// Sets the global luaopen_sqlite3 of a state.
void RegisterLuaSqlite3(lua_State* L);

} // namespace VornInfoCenter

namespace VornScripting
{

// The global luaopen_sqlite3, as a module of the script API.
void RegisterSqlite3Api(lua_State* L);

} // namespace VornScripting
