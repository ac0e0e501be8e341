// Namespace VornCamera: what the scene's current camera follows, its follow mode and where it
// stands. Every row acts on the first camera of the registered scene root.
#include "scripting/scene/VornCameraApi.h"

#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"
#include "scripting/global/VornAttributeObject.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

using VornEngine::CAutoCamera;
using VornEngine::CBaseObject;
using VornEngine::CSceneObject;
using VornEngine::Vector3;

namespace VornScripting
{
namespace
{
// Asks the scene again on each call, so no row keeps a camera pointer across a scene change. Null
// means no scene or no camera, and callers must test for it.
CAutoCamera* Camera()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr ? scene->GetCamera() : nullptr;
}

// Without a camera the attribute object is still made, around null.
VornAttributeObject GetAttributeObject()
{
    return VornAttributeObject(Camera());
}

// A character becomes the current player first; any object is then followed.
void Follow(CBaseObject* object)
{
    CSceneObject* scene = GetScriptScene();
    CAutoCamera* camera = Camera();
    if (object == nullptr || scene == nullptr || camera == nullptr)
        return;
    // Character categories are numbered from CATEGORY_FIRST_CHARACTER upwards, so one comparison
    // covers them. Other objects leave the current player as it is.
    if (object->GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER)
        scene->SetCurrentPlayer(object);
    // The camera's own mode is passed back in, so a new target does not select another mode.
    camera->SetFollowTarget(object, camera->GetCameraMode(), 0);
}

void FollowObject(const VornObject& object)
{
    Follow(object.Get());
}

void FollowObjectByName(const char* name)
{
    // A std::string cannot be built from null, so a null name is looked up as empty text.
    Follow(FindSceneObject(name != nullptr ? name : ""));
}

// Common path of the four mode rows. What a, b and c mean depends on the mode: the first person
// row passes distance, angle and 0, the free mode gets dx, dy and dz. No target object is passed.
void SetMode(int mode, int transition, double a, double b, double c)
{
    if (CAutoCamera* camera = Camera())
        camera->SetFollowMode(nullptr, transition != 0, mode, a, b, c);
}

void FirstPerson(int transition, double distance, double liftUpAngle)
{
    SetMode(CAutoCamera::MODE_FIRST_PERSON, transition, distance, liftUpAngle, 0);
}

void ThirdPerson(int transition, double distance, double liftUpAngle, double rotationY)
{
    SetMode(CAutoCamera::MODE_THIRD_PERSON, transition, distance, liftUpAngle, rotationY);
}

// The two numbers are accepted but not used; the mode gets zeros.
void Default(int transition, double, double)
{
    SetMode(CAutoCamera::MODE_DEFAULT, transition, 0, 0, 0);
}

void Fixed(int transition, double dx, double dy, double dz)
{
    SetMode(CAutoCamera::MODE_FREE, transition, dx, dy, dz);
}

void Read(const Vector3& v, float& x, float& y, float& z)
{
    x = v.x;
    y = v.y;
    z = v.z;
}

void GetPosition(float& x, float& y, float& z)
{
    // The outputs go back to the script in any case, so they are cleared first: without a camera
    // it receives 0, 0, 0.
    x = y = z = 0;
    if (CAutoCamera* camera = Camera())
        Read(camera->GetEyePt(), x, y, z);
}

void GetLookAtPosition(float& x, float& y, float& z)
{
    x = y = z = 0;
    if (CAutoCamera* camera = Camera())
        Read(camera->GetLookAtPt(), x, y, z);
}
} // namespace

void RegisterCameraApi(lua_State* L)
{
    using luabind::def;
    using luabind::pure_out_value;
    // The two FollowObject rows are told apart by the argument type. pure_out_value takes the
    // three references out of the script's argument list and returns them as results: x, y, z =
    // VornCamera.GetPosition().
    luabind::module(L)[luabind::namespace_(
        "VornCamera")[def("GetAttributeObject", &GetAttributeObject),
                      def("FollowObject", &FollowObject),       // (object)
                      def("FollowObject", &FollowObjectByName), // (name or <tag>name)
                      def("FirstPerson", &FirstPerson),         // (transition, distance, angle)
                      def("ThirdPerson", &ThirdPerson), // (transition, distance, angle, rot)
                      def("Default", &Default),         // (transition, a, b)
                      def("Fixed", &Fixed),             // (transition, dx, dy, dz)
                      def("GetPosition", &GetPosition,
                          pure_out_value(_1) + pure_out_value(_2) + pure_out_value(_3)),
                      def("GetLookAtPosition", &GetLookAtPosition,
                          pure_out_value(_1) + pure_out_value(_2) + pure_out_value(_3))]];
}

} // namespace VornScripting
