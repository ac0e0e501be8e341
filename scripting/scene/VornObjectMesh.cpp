// VornObject rows of mesh objects (a mesh-physics object through its inner mesh object):
// replaceable textures and the mesh file's XRef scripts; and the physics switches.
#include "characters/physics/MeshPhysicsObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

using VornEngine::CBaseObject;
using VornEngine::CMeshObject;
using VornEngine::Vector3;

namespace VornScripting
{

// Finds the mesh behind the handle by the object's type tag. A mesh object is returned as it is, a
// mesh-physics object gives its inner mesh, and other types give null. The inner mesh may be null
// too, so callers test the result once and need not know which case applied.
CMeshObject* VornObject::Mesh(const char* method) const
{
    CBaseObject* object = Target(method);
    if (object == nullptr)
        return nullptr;
    // The static_cast does no check of its own; the type comparison just before it is what makes
    // the cast valid, so the two must be kept together.
    if (object->GetType() == CBaseObject::TYPE_MESH)
        return static_cast<CMeshObject*>(object);
    if (object->GetType() == CBaseObject::TYPE_MESH_PHYSICS)
        return static_cast<VornEngine::CMeshPhysicsObject*>(object)->GetMeshObject();
    return nullptr;
}

void VornObject::EnablePhysics(bool enable)
{
    CBaseObject* object = Target("EnablePhysics");
    // Works on the mesh-physics object itself, not on its inner mesh, which is why it uses Target
    // and not Mesh. A plain mesh object is left alone.
    if (object != nullptr && object->GetType() == CBaseObject::TYPE_MESH_PHYSICS)
        static_cast<VornEngine::CMeshPhysicsObject*>(object)->EnablePhysics(enable);
}

// The physics shapes within twice the object's physics radius are built.
void VornObject::CheckLoadPhysics()
{
    // Unlike EnablePhysics this makes no type test, since only a position and a radius are needed.
    // It does need both a scene and its simulator, and returns quietly when either is missing.
    CBaseObject* object = Target("CheckLoadPhysics");
    VornEngine::CSceneObject* scene = GetScriptScene();
    VornEngine::IEnvSim* simulator = scene != nullptr ? scene->GetEnvSim() : nullptr;
    if (object == nullptr || simulator == nullptr)
        return;
    Vector3 p;
    object->GetPosition(p);
    // A physics radius of 3 asks for the shapes within 6 units of the object's position.
    simulator->CheckLoadPhysics(p, 2 * object->GetPhysicsRadius());
}

int VornObject::GetNumReplaceableTextures() const
{
    CMeshObject* mesh = Mesh("GetNumReplaceableTextures");
    return mesh != nullptr ? mesh->GetNumReplaceableTextures() : 0;
}

VornAssetObject VornObject::GetDefaultReplaceableTexture(int index) const
{
    CMeshObject* mesh = Mesh("GetDefaultReplaceableTexture");
    // The index is passed to the mesh unchecked by this layer. Without a mesh the asset handle is
    // built from null, which the script sees as an invalid handle.
    return VornAssetObject(mesh != nullptr ? mesh->GetDefaultReplaceableTexture(index) : nullptr);
}

VornAssetObject VornObject::GetReplaceableTexture(int index) const
{
    CMeshObject* mesh = Mesh("GetReplaceableTexture");
    return VornAssetObject(mesh != nullptr ? mesh->GetReplaceableTexture(index) : nullptr);
}

// Only a texture asset can replace a texture.
bool VornObject::SetReplaceableTexture(int index, const VornAssetObject& texture)
{
    // The asset is judged before the mesh is looked up, so a wrong or empty asset returns false
    // without touching the object. The type test also makes the later cast to TextureEntity valid.
    VornEngine::AssetEntity* entity = texture.GetEntity();
    if (entity == nullptr || entity->GetType() != VornEngine::AssetType::Texture)
        return false;
    CMeshObject* mesh = Mesh("SetReplaceableTexture");
    // False can thus come from three places: an unsuitable asset, an object without a mesh, or the
    // mesh refusing the slot.
    return mesh != nullptr &&
           mesh->SetReplaceableTexture(index, static_cast<VornEngine::TextureEntity*>(entity));
}

int VornObject::GetXRefScriptCount() const
{
    CMeshObject* mesh = Mesh("GetXRefScriptCount");
    return mesh != nullptr ? mesh->GetXRefScriptCount() : 0;
}

// Null (nil in Lua) for an object that is no mesh.
const char* VornObject::GetXRefScript(int index) const
{
    CMeshObject* mesh = Mesh("GetXRefScript");
    if (mesh == nullptr)
        return nullptr;
    // A mesh with no script at this index gives an empty text, so in Lua nil is kept for "no mesh"
    // and a string always means that a mesh answered.
    const char* script = mesh->GetXRefScript(index);
    return script != nullptr ? script : "";
}

namespace
{
// Copies a vector into the three out references that luabind turns into Lua results.
void Read(const Vector3& v, float& x, float& y, float& z)
{
    x = v.x;
    y = v.y;
    z = v.z;
}
} // namespace

void VornObject::GetXRefScriptPosition(int index, float& x, float& y, float& z) const
{
    // The zeros are set first because the references are returned to Lua even when no mesh is
    // found; without this the script would receive uninitialised numbers.
    x = y = z = 0;
    if (CMeshObject* mesh = Mesh("GetXRefScriptPosition"))
        Read(mesh->GetXRefScriptPosition(index), x, y, z);
}

void VornObject::GetXRefScriptScaling(int index, float& x, float& y, float& z) const
{
    x = y = z = 0;
    if (CMeshObject* mesh = Mesh("GetXRefScriptScaling"))
        Read(mesh->GetXRefScriptScaling(index), x, y, z);
}

float VornObject::GetXRefScriptFacing(int index) const
{
    CMeshObject* mesh = Mesh("GetXRefScriptFacing");
    return mesh != nullptr ? mesh->GetXRefScriptFacing(index) : 0.0f;
}

const char* VornObject::GetXRefScriptLocalMatrix(int index) const
{
    CMeshObject* mesh = Mesh("GetXRefScriptLocalMatrix");
    // Here a null from the mesh is passed on unchanged, so unlike GetXRefScript a nil does not
    // prove that the object has no mesh.
    return mesh != nullptr ? mesh->GetXRefScriptLocalMatrix(index) : nullptr;
}

// The position and scaling rows take the index as _2, after the object as _1, so the out values
// start at _3. Lua calls them with the index alone and receives three numbers.
void AddVornObjectMeshRows(luabind::class_<VornObject>& c)
{
    using luabind::pure_out_value;
    using O = VornObject;
    c.def("GetNumReplaceableTextures", &O::GetNumReplaceableTextures)
        .def("GetDefaultReplaceableTexture", &O::GetDefaultReplaceableTexture)
        .def("GetReplaceableTexture", &O::GetReplaceableTexture)
        .def("SetReplaceableTexture", &O::SetReplaceableTexture) // (slot, texture asset)
        .def("GetXRefScriptCount", &O::GetXRefScriptCount)
        .def("GetXRefScript", &O::GetXRefScript)
        .def("GetXRefScriptPosition", &O::GetXRefScriptPosition,
             pure_out_value(_3) + pure_out_value(_4) + pure_out_value(_5))
        .def("GetXRefScriptScaling", &O::GetXRefScriptScaling,
             pure_out_value(_3) + pure_out_value(_4) + pure_out_value(_5))
        .def("GetXRefScriptFacing", &O::GetXRefScriptFacing)
        .def("GetXRefScriptLocalMatrix", &O::GetXRefScriptLocalMatrix)
        .def("EnablePhysics", &O::EnablePhysics)
        .def("CheckLoadPhysics", &O::CheckLoadPhysics);
}

} // namespace VornScripting
