#pragma once

#include <string>

struct lua_State;

namespace VornEngine
{

// The least of the KRT namespace that a script file needs: KRT.this(f), KRT.activate(file
// [, message]) and KRT.GetFileName(). The script API's KRT namespace extends this table.
void RegisterKrtBaseApi(lua_State* L);

// The sCode of an activation message: a string as it is, any other value as "msg=<value>";
// "" when the value cannot be written. Reads the value at `index`.
void MessageToSCode(lua_State* L, int index, std::string& out);

// Pushes the global table of that name, first setting a new empty one when the global is not a
// table.
void PushGlobalTable(lua_State* L, const char* name);

} // namespace VornEngine
