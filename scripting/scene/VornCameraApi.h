#pragma once

struct lua_State;

namespace VornScripting
{

// Registers the namespace VornCamera.
void RegisterCameraApi(lua_State* L);

} // namespace VornScripting
