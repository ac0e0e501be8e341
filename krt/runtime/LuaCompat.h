#pragma once

struct lua_State;

namespace VornEngine
{

// The log `print` and the Lua 5.0 functions that scripts written for the engine expect:
// table.getn, table.setn, table.foreach, table.foreachi, string.gfind, math.mod, gcinfo,
// getfenv and setfenv (over a function's _ENV). Base-library loaders refuse binary chunks.
void InstallLuaCompat(lua_State* L);

} // namespace VornEngine
