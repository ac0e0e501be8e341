/*
 * Replaces a state's print and chunk loaders, then adds older library functions through a prelude
 * written in Lua. The loaders are wrapped before the prelude runs, because its dofile captures
 * loadfile as a local and would otherwise keep the unwrapped one. The base, table, string, math
 * and debug libraries must already be open.
 */
#include "krt/runtime/LuaCompat.h"

#include <lua5.2/lua.hpp>

#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// print(...): each argument through tostring, tab-separated, then CR LF, into the log.
int LogPrint(lua_State* L)
{
    int n = lua_gettop(L);
    // Looked up on every call, so a script that replaces the global tostring also changes what
    // print writes.
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i)
    {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const char* text = lua_tostring(L, -1);
        if (text == nullptr)
            return luaL_error(L, "`tostring' must return a string to `print'");
        if (i > 1)
            WriteLogText("\t");
        WriteLogText(text);
        lua_pop(L, 1);
    }
    WriteLogText("\r\n");
    return 0;
}

// A base-library loader with its mode argument forced to "t". Upvalue 1 is the loader, upvalue
// 2 the position of its mode argument (3 for load and loadstring, 2 for loadfile).
int TextModeLoader(lua_State* L)
{
    int modeIndex = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    // Pads up to the mode and no further: load takes a fourth argument, even nil, as the chunk's
    // environment. So load(s) becomes load(s, nil, "t") and keeps the default globals.
    if (lua_gettop(L) < modeIndex)
        lua_settop(L, modeIndex);
    lua_pushliteral(L, "t");
    lua_replace(L, modeIndex);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void WrapLoader(lua_State* L, const char* name, int modeIndex)
{
    lua_getglobal(L, name);
    if (lua_isfunction(L, -1))
    {
        lua_pushinteger(L, modeIndex);
        lua_pushcclosure(L, TextModeLoader, 2);
        lua_setglobal(L, name);
    }
    else
        lua_pop(L, 1);
}

// The level arithmetic counts the helper frames: getfenv(1) asks debug.getinfo for level 1 + 2 =
// 3, past getinfo (0), tofunction (1) and getfenv (2), which is the caller. setfenv joins _ENV to
// a fresh upvalue holding t, so other closures that shared the old _ENV keep it.
const char kPrelude[] = R"lua(
local rawget, rawset, type, pairs, next = rawget, rawset, type, pairs, next
local debug = debug
function table.getn(t)
  local n = rawget(t, "n")
  if type(n) == "number" then return n end
  return #t
end
function table.setn(t, n) rawset(t, "n", n) end
function table.foreach(t, f)
  for k, v in pairs(t) do
    local r = f(k, v)
    if r ~= nil then return r end
  end
end
function table.foreachi(t, f)
  for i = 1, table.getn(t) do
    local r = f(i, t[i])
    if r ~= nil then return r end
  end
end
string.gfind = string.gmatch
local loadfile, assert = loadfile, assert
function dofile(name) return assert(loadfile(name))() end
math.mod = math.fmod
function gcinfo() return math.floor(collectgarbage("count")) end
local function envindex(f)
  local i = 1
  while true do
    local name = debug.getupvalue(f, i)
    if name == "_ENV" then return i end
    if name == nil then return nil end
    i = i + 1
  end
end
local function tofunction(f, level)
  if f == nil then f = 1 end
  if type(f) == "number" then
    if f == 0 then return nil end
    local info = debug.getinfo(f + level, "f")
    return info and info.func
  end
  return f
end
function getfenv(f)
  local fn = tofunction(f, 2)
  local i = fn and envindex(fn)
  if i then
    local _, env = debug.getupvalue(fn, i)
    return env
  end
  return _G
end
function setfenv(f, t)
  local fn = tofunction(f, 2)
  local i = fn and envindex(fn)
  if i then debug.upvaluejoin(fn, i, function() return t end, 1) end
  return fn
end
)lua";
} // namespace

void InstallLuaCompat(lua_State* L)
{
    lua_pushcfunction(L, LogPrint);
    lua_setglobal(L, "print");
    WrapLoader(L, "load", 3);
    WrapLoader(L, "loadstring", 3);
    WrapLoader(L, "loadfile", 2);
    // A failed load skips the pcall; either failure leaves one message on the stack, popped below.
    if (luaL_loadbufferx(L, kPrelude, sizeof(kPrelude) - 1, "=compat", "t") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK)
    {
        OutputLog("error: the Lua compatibility prelude failed: ");
        WriteLogText(lua_tostring(L, -1));
        OutputLog("\r\n");
        lua_pop(L, 1);
    }
}

} // namespace VornEngine
