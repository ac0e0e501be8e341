// The VornScene rows that create physics scene objects: mesh physics objects (a mesh that
// blocks movement) and the dynamic physics kind. The objects are not attached.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <string>

#include "characters/physics/MeshPhysicsObject.h"
#include "scripting/scene/SceneApiArguments.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"
#include "scripting/scene/VornSceneNative.h"

using VornEngine::MeshEntity;

namespace VornScripting
{
namespace
{
// Creates physics scene objects from a mesh, for scripts and engine callers, and returns them as
// handles. Both script forms of CreateMeshPhysicsObject, by asset handle and by key, only resolve
// their mesh and then meet in NewMeshPhysicsObject. Each creation needs a mesh and a scene, then
// initialises the new object and names it; if either is missing, the result is an empty handle.
VornObject NewMeshPhysicsObject(const char* name, MeshEntity* mesh, float obbX, float obbY,
                                float obbZ, bool solid, const char* localTransform)
{
    if (mesh == nullptr || GetSceneForNewObject("CreateMeshPhysicsObject") == nullptr)
        return VornObject();
    auto* object = new VornEngine::CMeshPhysicsObject();
    object->InitObject(mesh, obbX, obbY, obbZ, solid, ParseLocalTransform(localTransform));
    object->SetIdentifier(name != nullptr ? name : "");
    return VornObject(object);
}

VornObject CreateMeshPhysicsObject(const char* name, const VornAssetObject& mesh, float obbX,
                                   float obbY, float obbZ, bool solid, const char* localTransform)
{
    return NewMeshPhysicsObject(name, MeshOf(mesh), obbX, obbY, obbZ, solid, localTransform);
}

VornObject CreateMeshPhysicsObjectByKey(const char* name, const char* meshKey, float obbX,
                                        float obbY, float obbZ, bool solid,
                                        const char* localTransform)
{
    return NewMeshPhysicsObject(name, MeshByKey(meshKey), obbX, obbY, obbZ, solid, localTransform);
}

VornObject CreateDynamicPhysicsObject(const char* name, const char* meshKey, float x, float y,
                                      float z, bool flag)
{
    MeshEntity* mesh = MeshByKey(meshKey);
    // The mesh is tested first, so a missing mesh ends the call before the scene is asked for. The
    // scene is only a condition here; the object is not added to it.
    if (mesh == nullptr || GetSceneForNewObject("CreateDynamicPhysicsObject") == nullptr)
        return VornObject();
    // Allocated only after both checks, so the early return has nothing to free. No code here
    // deletes the object; it leaves through the handle.
    auto* object = new VornEngine::CDynamicPhysicsObject();
    object->InitObject(mesh, x, y, z, flag);
    object->SetIdentifier(name != nullptr ? name : "");
    return VornObject(object);
}
} // namespace

// Adds its rows to the VornScene table.
void RegisterScenePhysicsApi(lua_State* L)
{
    using luabind::def;
    // The two CreateMeshPhysicsObject rows are overloads: luabind picks by the second argument, an
    // asset handle or a key string.
    luabind::module(L)[luabind::namespace_(
        "VornScene")[def("CreateMeshPhysicsObject", &CreateMeshPhysicsObject),
                     def("CreateMeshPhysicsObject", &CreateMeshPhysicsObjectByKey),
                     def("CreateDynamicPhysicsObject", &CreateDynamicPhysicsObject)]];
}

namespace VornSceneNative
{
void CreateMeshPhysicsObject__(VornObject& out, const char* name, const VornAssetObject& mesh,
                               float obbX, float obbY, float obbZ, bool solid,
                               const char* localTransform)
{
    // Assigns on failure too, so out then becomes an empty handle and loses what it held.
    out = CreateMeshPhysicsObject(name, mesh, obbX, obbY, obbZ, solid, localTransform);
}
} // namespace VornSceneNative

} // namespace VornScripting
