// VornLuaTest rows of the scene, for the engine-level tests only (registered when the command
// line names a test with "luatest"): the one step no script can take before characters exist.
#include "scripting/scene/VornSceneRows.h"

#include "core/settings/EngineStatics.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

namespace VornScripting
{
namespace
{
// Any object, not only a character, becomes the current player.
void SetCurrentPlayer(const VornObject& object)
{
    if (VornEngine::CSceneObject* scene = GetScriptScene())
        scene->SetCurrentPlayer(object.Get());
}
} // namespace

void RegisterSceneTestRows(lua_State* L)
{
    const char* test = VornEngine::CEngineStatics::GetAppCommandLineByParam("luatest", "");
    if (test == nullptr || *test == '\0')
        return;
    luabind::module(
        L)[luabind::namespace_("VornLuaTest")[luabind::def("SetCurrentPlayer", &SetCurrentPlayer)]];
}

} // namespace VornScripting
