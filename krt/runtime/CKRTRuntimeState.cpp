/*
 * Opens and closes a Lua state, and loads, calls and reports on chunks in one. A failing status
 * from KRTLoadText or KRTProtectedCall goes to KRTReportError while the error value is still on
 * top of the stack. Creation installs the interrupt hook last, after the libraries and the
 * compatibility layer.
 */
#include "krt/runtime/CKRTRuntimeState.h"

#include <lua5.2/lua.hpp>
#include <luabind/open.hpp>
#include <string>

#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"
#include "krt/runtime/KRTInterrupt.h"
#include "krt/runtime/LuaCompat.h"
#include "krt/runtime/LuaPatterns.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
int TracebackHandler(lua_State* L)
{
    const char* message = lua_tostring(L, 1);
    if (message == nullptr)
    {
        // An error object with __tostring supplies the whole message, without a traceback; a
        // result that is not a string falls through to the type-name text.
        if (!lua_isnoneornil(L, 1) && luaL_callmeta(L, 1, "__tostring") &&
            lua_type(L, -1) == LUA_TSTRING)
            return 1;
        message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open)
{
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}
} // namespace

CKRTRuntimeState::~CKRTRuntimeState()
{
    Close();
}

void CKRTRuntimeState::Close()
{
    if (m_state != nullptr)
    {
        lua_close(m_state);
        m_state = nullptr;
    }
}

bool CKRTRuntimeState::Create()
{
    Close();
    m_state = luaL_newstate();
    if (m_state == nullptr)
        return false;
    lua_State* L = m_state;
    try
    {
        luabind::open(L);
    }
    catch (...)
    {
        // Closing the half-opened state makes GetState answer null after a failure.
        Close();
        return false;
    }
    OpenLibrary(L, "_G", luaopen_base);
    OpenLibrary(L, LUA_COLIBNAME, luaopen_coroutine);
    OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(L, LUA_DBLIBNAME, luaopen_debug);
    OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
    InstallInterruptiblePatterns(L);
    // Binary chunks never load, also not through the base library's load functions.
    InstallLuaCompat(L);
    InstallInterruptHook(L);
    return true;
}

int KRTProtectedCall(lua_State* L, int nargs, int nresults)
{
    // Slot of the function to call. With 5 values on the stack and nargs 2 it is 3: the handler
    // goes in at 3, the function moves to 4, and removing slot 3 afterwards leaves the results or
    // the error where the function was.
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, TracebackHandler);
    lua_insert(L, base);
    int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    return status;
}

int KRTLoadText(lua_State* L, const char* text, size_t length, const char* chunkName)
{
    return luaL_loadbufferx(L, text, length, chunkName, "t");
}

void KRTReportError(lua_State* L, int status)
{
    if (status == LUA_OK)
        return;
    // Copied before the pop, because Lua may free the string once it leaves the stack.
    std::string text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    switch (status)
    {
    case LUA_ERRSYNTAX:
        text += " <Syntax error>\r\n";
        break;
    case LUA_ERRMEM:
        text += " <Memory allocation error>\r\n";
        break;
    default:
        text += " <Runtime error>\r\n";
        break;
    }
    lua_pop(L, 1);
    WriteLogText(text.c_str());
    if (EngineGlobals::WillGenerateReport() && EngineGlobals::GetReport() != nullptr)
        EngineGlobals::GetReport()->SetString("Script Error", text.c_str());
}

} // namespace VornEngine
