#pragma once

struct lua_State;

namespace VornScripting
{

// Registers the namespace VornSelection.
void RegisterSelectionApi(lua_State* L);

} // namespace VornScripting
