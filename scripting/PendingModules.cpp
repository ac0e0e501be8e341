#include "scripting/ScriptApi.h"

namespace VornScripting
{

// The scene and GUI namespaces register here once their subsystems land.
void RegisterSceneManagerApi(lua_State*) {}
void RegisterGuiApi(lua_State*) {}

} // namespace VornScripting
