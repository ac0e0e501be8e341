#include "krt/runtime/KRTInterrupt.h"

#include <atomic>
#include <lua5.2/lua.hpp>

namespace VornEngine
{
namespace
{
// Lock-free, so that a signal handler may set it.
std::atomic<bool> g_interrupt{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Instructions between two looks at the flag: cheap, and far below a millisecond.
constexpr int kHookInstructions = 4096;

int RaiseInterrupt(lua_State* L, lua_Debug* ar)
{
    const char* where = "";
    int line = -1;
    // Inside a C function (a pattern match) the script is the nearest Lua function below it.
    lua_Debug local;
    for (int level = 0; ar == nullptr && lua_getstack(L, level, &local); ++level)
        if (lua_getinfo(L, "Sl", &local) && local.currentline > 0)
            ar = &local;
    if (ar != nullptr && (ar == &local || lua_getinfo(L, "Sl", ar)))
    {
        where = ar->source != nullptr ? ar->source : "";
        line = ar->currentline;
    }
    if (where[0] == '@' || where[0] == '=')
        ++where;
    if (line > 0)
        lua_pushfstring(L, "script interrupted: the engine is shutting down (in %s:%d)", where,
                        line);
    else
        lua_pushfstring(L, "script interrupted: the engine is shutting down (in %s)", where);
    return lua_error(L);
}

void CountHook(lua_State* L, lua_Debug* ar)
{
    if (g_interrupt.load(std::memory_order_relaxed))
        RaiseInterrupt(L, ar);
}
} // namespace

void RequestScriptInterrupt()
{
    g_interrupt.store(true, std::memory_order_relaxed);
}

bool IsScriptInterruptRequested()
{
    return g_interrupt.load(std::memory_order_relaxed);
}

void ClearScriptInterrupt()
{
    g_interrupt.store(false, std::memory_order_relaxed);
}

void InstallInterruptHook(lua_State* L)
{
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInstructions);
}

void CheckScriptInterrupt(lua_State* L)
{
    if (g_interrupt.load(std::memory_order_relaxed))
        RaiseInterrupt(L, nullptr);
}

} // namespace VornEngine
