// Any text the pure-data check accepts must, when Lua runs it, call nothing and assign at most
// the global `msg`. The input is also read as an activation body.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <lua5.2/lua.hpp>
#include <string>

#include "krt/messages/ActivationBody.h"
#include "krt/scode/SCodeCheck.h"

namespace
{
int OnGet(lua_State*)
{
    std::abort(); // pure data read a variable
}

int OnSet(lua_State* L)
{
    const char* name = lua_tostring(L, 2);
    if (name == nullptr || std::strcmp(name, "msg") != 0)
        std::abort();
    lua_rawset(L, 1);
    return 0;
}

// Only the chunk itself and the assignment guard may run.
void OnCall(lua_State* L, lua_Debug* ar)
{
    lua_getinfo(L, "Sf", ar);
    bool guard = lua_tocfunction(L, -1) == OnSet;
    lua_pop(L, 1);
    if (std::strcmp(ar->what, "main") != 0 && !guard)
        std::abort(); // pure data ran a function
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes as an activation body: read with bounds checks, never past the data.
    VornEngine::ActivationBody body;
    if (VornEngine::ReadActivationBody(data, size, body) &&
        body.file.size() + body.code.size() + 8 > size)
        std::abort();

    const char* text = reinterpret_cast<const char*>(data);
    if (!VornEngine::IsSCodePureData(text, size))
        return 0;
    lua_State* L = luaL_newstate();
    if (luaL_loadbufferx(L, text, size, "=fuzz", "t") == LUA_OK)
    {
        lua_newtable(L); // the chunk's environment
        lua_newtable(L);
        lua_pushcfunction(L, OnGet);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, OnSet);
        lua_setfield(L, -2, "__newindex");
        lua_setmetatable(L, -2);
        lua_setupvalue(L, -2, 1);
        lua_sethook(L, OnCall, LUA_MASKCALL, 0);
        lua_pcall(L, 0, 0, 0);
    }
    lua_close(L);
    return 0;
}
