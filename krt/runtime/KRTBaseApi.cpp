/*
 * Gives scripts the KRT functions that register a handler for the current file, queue an
 * activation and read the file name. Handlers go into the __act table of the calling state, while
 * activations go through the one CKRTRuntime instance. Both global tables are fetched or made by
 * PushGlobalTable.
 */
#include "krt/runtime/KRTBaseApi.h"

#include <lua5.2/lua.hpp>

#include "krt/runtime/CKRTRuntime.h"
#include "krt/scode/SCodeSerializer.h"

namespace VornEngine
{
namespace
{
// KRT.this(f): __act[current file] = f in the calling state; other types do nothing.
int KrtThis(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TFUNCTION)
        return 0;
    PushGlobalTable(L, "__act");
    std::string file = CKRTRuntime::GetInstance().GetFileName();
    lua_pushlstring(L, file.data(), file.size());
    lua_pushvalue(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

// KRT.activate(file [, message]): queued, run by the next pump.
int KrtActivate(lua_State* L)
{
    size_t length = 0;
    // Must come before the std::string below: on a bad argument it raises a Lua error, which may
    // leave by longjmp and skip destructors.
    const char* file = luaL_checklstring(L, 1, &length);
    std::string code;
    if (lua_gettop(L) >= 2)
        MessageToSCode(L, 2, code);
    CKRTRuntime& runtime = CKRTRuntime::GetInstance();
    int priority = 2;
    int reliability = 3;
    // An explicit nil counts as a message: activate("a", nil) takes the default channel and its
    // properties, while activate("a") uses channel 0 with 2 and 3.
    int channel = lua_gettop(L) >= 2 ? runtime.GetDefaultChannel() : 0;
    if (lua_gettop(L) >= 2)
        runtime.GetChannelProperty(channel, &priority, &reliability);
    runtime.Activate(std::string(file, length), code, channel, priority, reliability);
    return 0;
}

int KrtGetFileName(lua_State* L)
{
    std::string file = CKRTRuntime::GetInstance().GetFileName();
    lua_pushlstring(L, file.data(), file.size());
    return 1;
}
} // namespace

void PushGlobalTable(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    // The second reference stays on the stack for the caller, since lua_setglobal pops one.
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
}

void MessageToSCode(lua_State* L, int index, std::string& out)
{
    out.clear();
    // Tests the exact type, so the number 5 goes to the serializer instead of being taken as the
    // text "5".
    if (lua_type(L, index) == LUA_TSTRING)
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        out.assign(text, length);
        return;
    }
    if (!SerializeToSCode(L, "msg", index, out))
        out.clear();
}

void RegisterKrtBaseApi(lua_State* L)
{
    PushGlobalTable(L, "KRT");
    const luaL_Reg functions[] = {{"this", KrtThis},
                                  {"activate", KrtActivate},
                                  {"GetFileName", KrtGetFileName},
                                  {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

} // namespace VornEngine
