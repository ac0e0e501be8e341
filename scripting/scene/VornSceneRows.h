#pragma once

#include <luabind/scope.hpp>

struct lua_State;

namespace VornScripting
{

// Rows of the VornScene table kept in files of their own.
luabind::scope VornScenePickingRows();
luabind::scope VornSceneEnvironmentRows();
luabind::scope VornSceneWaterRows();
// VornLuaTest.SetCurrentPlayer, when the engine runs a test.
void RegisterSceneTestRows(lua_State* L);

} // namespace VornScripting
