#pragma once

#include <lua.hpp>
#include <string>

namespace VornTest
{

// Runs a chunk; empty on success, else the Lua error.
inline std::string RunLuaChunk(lua_State* L, const std::string& code)
{
    if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK)
    {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }
    return {};
}

} // namespace VornTest
