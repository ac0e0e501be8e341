// VornScene rows of the scene-wide environment: time of day, shadows, terrain changes and the
// scene events.
#include "scripting/scene/VornSceneRows.h"

#include "krt/ai/CSceneEventRegistry.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <cmath>
#include <string>

using VornEngine::CBaseObject;
using VornEngine::CSceneObject;
using VornEngine::CSunLight;

namespace VornScripting
{
namespace
{
// Lets Lua scripts read and drive the current scene's sun, shadow state and ground, and register
// scene events. The sun functions fetch the light through Sun() on each call, so without a scene
// the setters do nothing and the getters return 0. The event functions go straight to the registry
// singleton and do not ask for a scene. Script strings pass through Text, which turns null into an
// empty string, and VornSceneEnvironmentRows binds the functions under their script names.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// The pointer leads into the scene object itself, so it is good only as long as that scene.
// Callers fetch it anew and do not store it.
CSunLight* Sun()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr ? &scene->GetSunLight() : nullptr;
}

void SetTimeOfDay(float seconds)
{
    if (CSunLight* sun = Sun())
        sun->SetTimeOfDay(seconds);
}

float GetTimeOfDay()
{
    CSunLight* sun = Sun();
    return sun != nullptr ? sun->GetTimeOfDay() : 0.0f;
}

void SetTimeOfDaySTD(float std)
{
    if (CSunLight* sun = Sun())
        sun->SetTimeOfDaySTD(std);
}

// -1 at the start of a day, 0 at its middle, towards 1 at its end.
float GetTimeOfDaySTD()
{
    CSunLight* sun = Sun();
    // The 0 returned without a scene is also the value for the middle of a day, so a script cannot
    // tell the two apart.
    if (sun == nullptr)
        return 0;
    const float length = sun->GetDayLength();
    const float time = sun->GetTimeOfDay();
    // Drops the whole days and keeps the fraction of the current one. With a length of 1200 and a
    // time of 1500, trunc(1.25) is 1, 300 remains, f is 0.25 and the result is -0.5.
    const float f = (time - length * std::trunc(time / length)) / length;
    return (f - 0.5f) * 2;
}

void SetDayLength(float minutes)
{
    if (CSunLight* sun = Sun())
        sun->SetDayLength(minutes);
}

float GetDayLength()
{
    CSunLight* sun = Sun();
    // The sun reports seconds while scripts work in minutes: 1200 becomes 20. SetDayLength passes
    // its minutes on unconverted.
    return sun != nullptr ? sun->GetDayLength() * (1.0f / 60) : 0.0f;
}

void SetMaximumAngle(float angle)
{
    if (CSunLight* sun = Sun())
        sun->SetMaximumAngle(angle);
}

float AdvanceTimeOfDay(float seconds)
{
    CSunLight* sun = Sun();
    return sun != nullptr ? sun->AdvanceTimeOfDay(seconds) : 0.0f;
}

// 1 while shadows are on and the sun stands above the horizon.
int GetShadowMethod()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr && scene->IsShadowOn() && scene->GetSunLight().GetDirection().y < 0 ? 1
                                                                                                : 0;
}

// Characters standing in the circle follow the changed ground.
void OnTerrainChanged(float x, float z, float radius)
{
    CSceneObject* scene = GetScriptScene();
    if (scene == nullptr)
        return;
    const VornEngine::Vector3 centre(x, 0, z);
    scene->GetRootTile().ForEachObjectNear(
        centre, radius,
        [&](CBaseObject* object)
        {
            // Relies on the type numbering: the character types must stay at or above
            // CATEGORY_FIRST_CHARACTER.
            if (object->GetMyType() < CBaseObject::CATEGORY_FIRST_CHARACTER)
                return;
            VornEngine::Vector3 p;
            object->GetPosition(p);
            // Tests the circle on x and z only, so height plays no part. With radius 5, an offset
            // of 3 and 4 gives 25 <= 25 and still counts as inside.
            if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) <= radius * radius)
                object->SnapToTerrainSurface(false);
        });
}

VornEngine::CSceneEventRegistry& Events()
{
    return VornEngine::CSceneEventRegistry::GetInstance();
}

void RegisterEvent(const char* name, const char* script)
{
    Events().RegisterEvent(Text(name), Text(script));
}

void RegisterEventWithType(int typeMask, const char* name, const char* script)
{
    Events().RegisterEventWithType(typeMask, Text(name), Text(script));
}

void UnregisterEvent(const char* name)
{
    Events().UnregisterEvent(Text(name));
}

void UnregisterAllEvent()
{
    Events().UnregisterAllEvents();
}
} // namespace

luabind::scope VornSceneEnvironmentRows()
{
    using luabind::def;
    // The two RegisterEvent rows are overloads, told apart by luabind from the arguments. The
    // commas join the rows into one scope, which takes effect once the caller places it in a
    // module.
    return def("SetTimeOfDay", &SetTimeOfDay), // (seconds since the start of the day)
           def("GetTimeOfDay", &GetTimeOfDay), def("SetTimeOfDaySTD", &SetTimeOfDaySTD), // -1..1
           def("GetTimeOfDaySTD", &GetTimeOfDaySTD), def("SetDayLength", &SetDayLength), // minutes
           def("GetDayLength", &GetDayLength), def("SetMaximumAngle", &SetMaximumAngle),
           def("AdvanceTimeOfDay", &AdvanceTimeOfDay), // (seconds) -> the new time
           def("GetShadowMethod", &GetShadowMethod), def("OnTerrainChanged", &OnTerrainChanged),
           def("RegisterEvent", &RegisterEvent),         // (name, script)
           def("RegisterEvent", &RegisterEventWithType), // (type mask, name, script)
           def("UnregisterEvent", &UnregisterEvent), def("UnregisterAllEvent", &UnregisterAllEvent);
}

} // namespace VornScripting
