#include "scripting/ScriptApi.h"

namespace VornScripting
{

// The scene namespace registers here once its subsystem lands.
void RegisterSceneManagerApi(lua_State*) {}

} // namespace VornScripting
