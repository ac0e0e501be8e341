#pragma once

struct lua_State;

namespace VornEngine
{

// Stopping a script that never returns (an endless loop at load, in a handler, in a pattern
// match): the shutdown signal sets a flag that every runtime state's count hook checks, and
// the running script gets the error "script interrupted: the engine is shutting down".

// Async-signal-safe.
void RequestScriptInterrupt();
bool IsScriptInterruptRequested();
// For tests: lets scripts run again.
void ClearScriptInterrupt();

// Installs the count hook on a state; coroutines made from it inherit it.
void InstallInterruptHook(lua_State* L);
// Raises the interrupt error in L when the flag is set (for C loops that run scripts' work,
// such as pattern matching). Does not return then (a Lua error).
void CheckScriptInterrupt(lua_State* L);

} // namespace VornEngine
