#pragma once

#include <cstddef>

struct lua_State;

namespace VornEngine
{

// Owns one Lua state of the runtime: the main state or a neuron file's state.
class CKRTRuntimeState
{
public:
    CKRTRuntimeState() = default;
    ~CKRTRuntimeState();
    CKRTRuntimeState(const CKRTRuntimeState&) = delete;
    CKRTRuntimeState& operator=(const CKRTRuntimeState&) = delete;

    // Closes an old state, opens a new one with the binding library on it and the engine's
    // Lua libraries (base, coroutine, string, math, debug, table; no io, os or package), the
    // Lua 5.0 compatibility prelude, the log `print` and the interrupt hook. False when no
    // state could be opened.
    bool Create();
    void Close();
    lua_State* GetState() const { return m_state; }

private:
    lua_State* m_state = nullptr;
};

// Runs the function below `nargs` arguments with the traceback handler; the status is a Lua
// status code. On error the message (with traceback) stays on the stack.
int KRTProtectedCall(lua_State* L, int nargs, int nresults);

// Loads text as a chunk; binary chunks are refused.
int KRTLoadText(lua_State* L, const char* text, size_t length, const char* chunkName);

// Logs the error on top of the stack for a failed load or call and pops it. No-op for LUA_OK.
void KRTReportError(lua_State* L, int status);

} // namespace VornEngine
