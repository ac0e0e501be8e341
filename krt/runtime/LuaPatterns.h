#pragma once

struct lua_State;

namespace VornEngine
{

// Replaces string.find, string.match, string.gmatch and string.gsub of a state with the same
// functions over a matcher of our own that looks at the script interrupt flag while it
// backtracks, so that a pattern that would take years to fail can be stopped. Results and
// errors are those of Lua 5.2. Call after the string library is open and before anything
// copies these functions.
void InstallInterruptiblePatterns(lua_State* L);

} // namespace VornEngine
