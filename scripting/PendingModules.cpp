#include "scripting/ScriptApi.h"

namespace VornScripting
{

// The scene and audio namespaces register here once their subsystems land.
void RegisterSceneManagerApi(lua_State*) {}
void RegisterAudioApi(lua_State*) {}

} // namespace VornScripting
