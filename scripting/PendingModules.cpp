#include "scripting/ScriptApi.h"

namespace VornScripting
{

// The GUI namespace registers here once its subsystem lands.
void RegisterGuiApi(lua_State*) {}

} // namespace VornScripting
