// VornScene rows that find objects by place: at a point, by view box, in a sphere, under the
// mouse; and the player toggle.
#include "scripting/scene/VornSceneRows.h"

#include "characters/physics/MeshPhysicsObject.h"
#include "core/globals/EngineGlobals.h"
#include "platform/window/InputDevices.h"
#include "platform/window/Window.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/SphereObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <string>
#include <vector>

using VornEngine::CBaseObject;
using VornEngine::CSceneObject;
using VornEngine::Vector3;

namespace VornScripting
{
namespace
{
// Finds scene objects for scripts by point, view box, sphere or mouse position, and switches the
// current player. Each function starts from the script scene and returns an empty handle, or a
// count of 0, when there is none. Spatial searches go through the root tile or the scene, and the
// local code adds the exact distance test, the reading of Lua tables and the action script filter.
// VornScenePickingRows binds the functions for scripts.
constexpr float kPointTolerance = 0.01f;

// The object whose position lies within 0.01 of the point.
VornObject GetObjectAt(float x, float y, float z)
{
    CSceneObject* scene = GetScriptScene();
    if (scene == nullptr)
        return VornObject();
    const Vector3 point(x, y, z);
    CBaseObject* found = nullptr;
    scene->GetRootTile().ForEachObjectNear(point, kPointTolerance,
                                           [&](CBaseObject* object)
                                           {
                                               Vector3 p;
                                               object->GetPosition(p);
                                               const Vector3 d = p - point;
                                               // Compares squared lengths, so no root is needed. An
                                               // offset of 0.005 on one axis is inside, while 0.01
                                               // on two axes gives 0.0002 against 0.0001 and is
                                               // outside. The first match is kept, because the walk
                                               // goes on after a hit.
                                               if (found == nullptr &&
                                                   d.x * d.x + d.y * d.y + d.z * d.z <=
                                                       kPointTolerance * kPointTolerance)
                                                   found = object;
                                           });
    return VornObject(found);
}

// The next character after the current player becomes the player, and the camera follows it.
VornObject TogglePlayer()
{
    CSceneObject* scene = GetScriptScene();
    if (scene == nullptr)
        return VornObject();
    CBaseObject* next = scene->GetNextObject(scene->GetCurrentPlayer());
    // With no next object, or only the player itself, nothing changes and the current player is
    // returned.
    if (next != nullptr && next != scene->GetCurrentPlayer())
    {
        scene->SetCurrentPlayer(next);
        // The camera gets its own present mode back, so only the target changes. Without a camera
        // the player still switches.
        if (VornEngine::CAutoCamera* camera = scene->GetCamera())
            camera->SetFollowTarget(next, camera->GetCameraMode(), 0);
    }
    return VornObject(scene->GetCurrentPlayer());
}

bool ReadNumber(const luabind::object& table, const char* key, float& out)
{
    luabind::object value = table[key];
    // Checks the real Lua type before the cast, so a missing key or a numeric string such as "5"
    // is refused. On false, out is left unwritten.
    if (luabind::type(value) != LUA_TNUMBER)
        return false;
    out = luabind::object_cast<float>(value);
    return true;
}

// The box VornObject.GetViewBox fills: its centre is raised by half the height.
VornObject GetObjectByViewBox(const luabind::object& box)
{
    CSceneObject* scene = GetScriptScene();
    float px, py, pz, ox, oy, oz;
    // The order matters: the table test must come before the reads, and the six floats have values
    // only if every read succeeded.
    if (scene == nullptr || luabind::type(box) != LUA_TTABLE || !ReadNumber(box, "pos_x", px) ||
        !ReadNumber(box, "pos_y", py) || !ReadNumber(box, "pos_z", pz) ||
        !ReadNumber(box, "obb_x", ox) || !ReadNumber(box, "obb_y", oy) ||
        !ReadNumber(box, "obb_z", oz))
        return VornObject();
    // Builds the box from a centre and half sizes, with pos_y as its bottom. For pos_y 2 and obb_y
    // 4 the centre is at 4 and the half height is 2, so the box spans 2 to 6.
    const VornEngine::CShapeAABB aabb(Vector3(px, py + oy / 2, pz),
                                      Vector3(ox / 2, oy / 2, oz / 2));
    return VornObject(scene->GetRootTile().GetObjectByViewBox(aabb));
}

// Filter passed to the sphere search. Mesh physics objects are judged by the mesh object they
// hold, which may be null; other types are refused. The static casts are valid only because the
// type is compared first.
bool HasActionScripts(CBaseObject* object)
{
    VornEngine::CMeshObject* mesh = nullptr;
    if (object->GetType() == CBaseObject::TYPE_MESH)
        mesh = static_cast<VornEngine::CMeshObject*>(object);
    else if (object->GetType() == CBaseObject::TYPE_MESH_PHYSICS)
        mesh = static_cast<VornEngine::CMeshPhysicsObject*>(object)->GetMeshObject();
    return mesh != nullptr && mesh->GetXRefScriptCount() > 0;
}

// Meshes in the sphere that carry action scripts, stored at 1..count of the table.
int GetActionMeshesBySphere(const luabind::object& out, float x, float y, float z, float radius)
{
    CSceneObject* scene = GetScriptScene();
    if (scene == nullptr)
        return 0;
    std::vector<CBaseObject*> found;
    const int count = scene->GetObjectsBySphere(found, Vector3(x, y, z), radius, &HasActionScripts);
    // Lua tables count from 1, so found[0] goes to out[1]. The count is returned even if out is
    // not a table. Older entries past the count are not cleared, so scripts should read only up to
    // the returned number.
    if (count > 0 && luabind::type(out) == LUA_TTABLE)
        for (int i = 0; i < count; ++i)
            out[i + 1] = VornObject(found[static_cast<size_t>(i)]);
    return count;
}

// The one marker that "point" picks move and return; it lives as long as the program.
CBaseObject* PointMarker()
{
    // Created on the first "point" pick and shared by all later ones, so a handle kept from an
    // earlier pick moves along with the next.
    static CBaseObject* marker = new VornEngine::CSphereObject();
    return marker;
}

VornObject MousePick(float maxDistance, const char* filterName)
{
    CSceneObject* scene = GetScriptScene();
    VornEngine::CWindow* window = VornEngine::EngineGlobals::GetMainWindow();
    VornEngine::IMouseDevice* mouse = window != nullptr ? window->GetMouse() : nullptr;
    if (scene == nullptr || mouse == nullptr)
        return VornObject();
    int x = 0, y = 0;
    mouse->GetPointerPosition(x, y);
    const std::string filter = filterName != nullptr ? filterName : "";
    if (filter == "point")
    {
        Vector3 point;
        CBaseObject* hit = nullptr;
        // A negative result means no hit; returning here leaves the marker where the last pick put
        // it. Only the point is used, not the object hit.
        if (scene->MousePickClosest(x, y, &hit, &point, maxDistance) < 0)
            return VornObject();
        CBaseObject* marker = PointMarker();
        marker->SetPosition(point);
        return VornObject(marker);
    }
    CBaseObject* picked = nullptr;
    // The return value is not read; if nothing is picked, picked stays null and the handle is
    // empty.
    scene->MousePick(x, y, &picked, maxDistance, scene->GetPickFilter(filter));
    return VornObject(picked);
}
} // namespace

luabind::scope VornScenePickingRows()
{
    using luabind::def;
    return def("GetObject", &GetObjectAt),                           // (x, y, z)
           def("TogglePlayer", &TogglePlayer),                       // () -> the current player
           def("GetObjectByViewBox", &GetObjectByViewBox),           // (GetViewBox's table)
           def("GetActionMeshesBySphere", &GetActionMeshesBySphere), // (out, x, y, z, r) -> n
           def("MousePick", &MousePick);                             // (maxDistance, filter)
}

} // namespace VornScripting
