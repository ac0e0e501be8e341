// VornScene rows of the global water: the ocean's level, its switch, ripples and its
// attribute view.
#include "scripting/scene/VornSceneRows.h"

#include "core/globals/EngineGlobals.h"
#include "scripting/global/VornAttributeObject.h"
#include "scripting/scene/VornSceneNative.h"
#include "terrain/ocean/COceanManager.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

using VornEngine::COceanManager;

namespace VornScripting
{
namespace
{
// The ocean manager may be null, so the water rows test this pointer on each call and then do
// nothing or return a neutral value.
COceanManager* Ocean()
{
    return VornEngine::EngineGlobals::GetOceanManager();
}

void SetGlobalWater(bool enable, float level)
{
    if (COceanManager* ocean = Ocean())
        ocean->SetGlobalWater(enable, level);
}

float GetGlobalWaterLevel()
{
    COceanManager* ocean = Ocean();
    // Without an ocean the answer is 0, the same as a real water level of 0, so a script should
    // ask IsGlobalWaterEnabled first.
    return ocean != nullptr ? ocean->GetWaterLevel() : 0.0f;
}

bool IsGlobalWaterEnabled()
{
    COceanManager* ocean = Ocean();
    return ocean != nullptr && ocean->IsDrawOcean();
}

void AddWaterRipple(float x, float y, float z)
{
    if (COceanManager* ocean = Ocean())
        ocean->AddRipple(VornEngine::Vector3(x, y, z));
}

VornAttributeObject GetAttributeObjectOcean()
{
    return VornAttributeObject(Ocean());
}
} // namespace

// Chains the rows into one scope with luabind's comma operator; nothing reaches Lua until the
// caller puts that scope into a module.
luabind::scope VornSceneWaterRows()
{
    using luabind::def;
    return def("SetGlobalWater", &SetGlobalWater), // (enable, level)
           def("GetGlobalWaterLevel", &GetGlobalWaterLevel),
           def("IsGlobalWaterEnabled", &IsGlobalWaterEnabled),
           def("AddWaterRipple", &AddWaterRipple), // (x, y, z)
           def("GetAttributeObjectOcean", &GetAttributeObjectOcean);
}

namespace VornSceneNative
{
// Native entry to the same function that the script row calls, with the handle returned through
// out, whose former content is replaced.
void GetAttributeObjectOcean_(VornAttributeObject& out)
{
    out = GetAttributeObjectOcean();
}
} // namespace VornSceneNative

} // namespace VornScripting
