#pragma once

#include <luabind/scope.hpp>

namespace VornScripting
{

// Rows of the VornScene table kept in files of their own.
luabind::scope VornScenePickingRows();
luabind::scope VornSceneEnvironmentRows();

} // namespace VornScripting
