/*
 * Implements the script handle of a scene object and builds its luabind class. Methods fetch the
 * held object anew on each call, and when it is gone they do nothing or give a neutral value. Most
 * go through Target, which also warns; a few plain queries read m_object directly and stay silent.
 * Renaming involves the registered scene as well, because names are lookup keys there.
 * VornObjectClass gathers the rows, including those of an extension, which must be set before it
 * runs.
 */
#include "scripting/scene/VornObject.h"

#include "scene/objects/GameObject.h"
#include "scene/root/SceneObject.h"
#include "scripting/handles/InvalidHandle.h"
#include "scripting/scene/ScriptScene.h"

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

#include <cmath>

using VornEngine::CBaseObject;
using VornEngine::CSceneObject;
using VornEngine::Vector3;

namespace VornScripting
{

// Warning does not stop the caller, so each one still has to handle null. The method name serves
// only the warning.
CBaseObject* VornObject::Target(const char* method) const
{
    CBaseObject* object = m_object.Get();
    if (object == nullptr)
        WarnInvalidHandle("VornObject", method);
    return object;
}

// A valid object can be unattached: it then exists without a tile container.
bool VornObject::IsAttached() const
{
    CBaseObject* object = m_object.Get();
    return object != nullptr && object->GetTileContainer() != nullptr;
}

std::string VornObject::GetName() const
{
    CBaseObject* object = m_object.Get();
    return object != nullptr ? object->GetIdentifier() : std::string();
}

// Renames the object, or silently leaves it alone: the same name, the current player and network
// characters are refused, and global objects have the extra rule below.
void VornObject::SetName(const char* name)
{
    CBaseObject* object = Target("SetName");
    if (object == nullptr || name == nullptr || object->GetIdentifier() == name)
        return;
    CSceneObject* scene = GetScriptScene();
    if ((scene != nullptr && scene->GetCurrentPlayer() == object) ||
        (object->GetMyType() == CBaseObject::CATEGORY_NETWORK_CHARACTER))
        return;
    // A global object is found by its name, so an empty name or one already in the global table is
    // refused. Other objects may share a name.
    if (object->IsGlobal() &&
        (*name == '\0' || (scene != nullptr && scene->GetGlobalObject(name) != nullptr)))
        return;
    // Detach and attach again so that the scene's name tables follow.
    if (scene != nullptr && object->GetTileContainer() != nullptr && scene->DetachObject(object))
    {
        object->SetIdentifier(name);
        scene->AttachObject(object);
        return;
    }
    // Reached without a scene, for an object in no tile, or when the detach fails. Only the
    // identifier changes and nothing is attached.
    object->SetIdentifier(name);
}

int VornObject::GetMyType() const
{
    CBaseObject* object = m_object.Get();
    // An invalid handle reports type 0, and IsCharacter and IsOPC judge by that number without a
    // warning.
    return object != nullptr ? object->GetMyType() : 0;
}

bool VornObject::IsCharacter() const
{
    return GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER;
}

bool VornObject::IsOPC() const
{
    return GetMyType() == CBaseObject::CATEGORY_NETWORK_CHARACTER;
}

bool VornObject::IsGlobal() const
{
    CBaseObject* object = m_object.Get();
    return object != nullptr && object->IsGlobal();
}

// The result is an asset object even for an invalid handle; it then wraps null.
VornAssetObject VornObject::GetPrimaryAsset() const
{
    CBaseObject* object = Target("GetPrimaryAsset");
    return VornAssetObject(object != nullptr ? object->GetPrimaryAsset() : nullptr);
}

VornAttributeObject VornObject::GetAttributeObject() const
{
    return VornAttributeObject(Target("GetAttributeObject"));
}

std::string VornObject::ToStringFor(const char* method) const
{
    // Warns as "ToString" because this overload is registered under that name, so the warning
    // shows what the script called.
    CBaseObject* object = Target("ToString");
    if (object == nullptr || method == nullptr)
        return std::string();
    static const struct
    {
        const char* name;
        int32_t flags;
    } kMethods[] = {{"create", CBaseObject::TOSTRING_CREATE},
                    {"loader", CBaseObject::TOSTRING_LOADER},
                    {"update", CBaseObject::TOSTRING_UPDATE},
                    {"delete", CBaseObject::TOSTRING_DELETE}};
    // The word must match exactly: "update" selects TOSTRING_UPDATE, while "Update" matches no
    // entry and gives empty text.
    for (const auto& entry : kMethods)
    {
        if (std::string(method) == entry.name)
        {
            std::string text;
            object->ToString(text, entry.flags);
            return text;
        }
    }
    return std::string();
}

void VornObject::SetPosition(float x, float y, float z)
{
    CBaseObject* object = Target("SetPosition");
    if (object == nullptr)
        return;
    // Lights are placed by their center, other objects by their position. GetPosition makes the
    // same choice; the two must stay in step, because OffsetPosition reads with one and writes
    // with the other.
    if (object->GetMyType() == CBaseObject::CATEGORY_LIGHT)
        object->SetObjectCenter(Vector3(x, y, z));
    else
        object->SetPosition(Vector3(x, y, z));
}

void VornObject::GetPosition(float& x, float& y, float& z) const
{
    x = y = z = 0;
    CBaseObject* object = Target("GetPosition");
    if (object == nullptr)
        return;
    Vector3 position;
    if (object->GetMyType() == CBaseObject::CATEGORY_LIGHT)
        object->GetObjectCenter(position);
    else
        object->GetPosition(position);
    x = position.x, y = position.y, z = position.z;
}

// A light centered at (1, 2, 3) moved by (0, 5, 0) ends at (1, 7, 3). On an invalid handle both
// calls warn and nothing moves.
void VornObject::OffsetPosition(float dx, float dy, float dz)
{
    float x, y, z;
    GetPosition(x, y, z);
    SetPosition(x + dx, y + dy, z + dz);
}

// The center is that of the view clipping object, which need not be this object. Without one the
// script gets 0, 0, 0.
void VornObject::GetViewCenter(float& x, float& y, float& z) const
{
    x = y = z = 0;
    CBaseObject* object = Target("GetViewCenter");
    CBaseObject* view = object != nullptr ? object->GetViewClippingObject() : nullptr;
    if (view == nullptr)
        return;
    Vector3 center;
    view->GetObjectCenter(center);
    x = center.x, y = center.y, z = center.z;
}

void VornObject::Rotate(float x, float y, float z)
{
    if (CBaseObject* object = Target("Rotate"))
        object->Rotate(x, y, z);
}

// All four fields are converted before the object is touched, so an error in one of them leaves
// the old rotation in place. An argument that is not a table is ignored.
void VornObject::SetRotation(const luabind::object& quat)
{
    CBaseObject* object = Target("SetRotation");
    if (object == nullptr || luabind::type(quat) != LUA_TTABLE)
        return;
    // A field that is not a number raises a script error.
    object->SetRotation(VornEngine::Quaternion(
        luabind::object_cast<float>(quat["x"]), luabind::object_cast<float>(quat["y"]),
        luabind::object_cast<float>(quat["z"]), luabind::object_cast<float>(quat["w"])));
}

// Writes into the caller's own table and returns that same table. With an invalid handle or a
// non-table argument, the argument comes back unchanged.
luabind::object VornObject::GetRotation(const luabind::object& quat) const
{
    CBaseObject* object = Target("GetRotation");
    if (object != nullptr && luabind::type(quat) == LUA_TTABLE)
    {
        VornEngine::Quaternion rotation;
        object->GetRotation(rotation);
        quat["x"] = rotation.x;
        quat["y"] = rotation.y;
        quat["z"] = rotation.z;
        quat["w"] = rotation.w;
    }
    return quat;
}

// Fills the caller's table with the position and size of the view clipping object. The table comes
// back untouched when there is no such object.
luabind::object VornObject::GetViewBox(const luabind::object& box) const
{
    CBaseObject* object = Target("GetViewBox");
    CBaseObject* view = object != nullptr ? object->GetViewClippingObject() : nullptr;
    if (view == nullptr || luabind::type(box) != LUA_TTABLE)
        return box;
    Vector3 position;
    view->GetPosition(position);
    float width = 0, height = 0, depth = 0, facing = 0;
    view->GetBoundingBox(&width, &height, &depth, &facing);
    // The result has no field for the facing, so a turned box is replaced by a square footprint: a
    // physics radius of 0.5 gives width and depth 1. The radius is this object's, not the view
    // object's, and the height is kept.
    if (facing != 0)
        width = depth = 2 * object->GetPhysicsRadius();
    box["pos_x"] = position.x;
    box["pos_y"] = position.y;
    box["pos_z"] = position.z;
    box["obb_x"] = width;
    box["obb_y"] = height;
    box["obb_z"] = depth;
    return box;
}

void VornObject::SetFacing(float facing)
{
    if (CBaseObject* object = Target("SetFacing"))
        object->SetFacing(facing);
}

float VornObject::GetFacing() const
{
    CBaseObject* object = Target("GetFacing");
    return object != nullptr ? object->GetFacing() : 0.0f;
}

// Sets the absolute scale, unlike SetScaling, which multiplies the present one.
void VornObject::SetScale(float scale)
{
    if (CBaseObject* object = Target("SetScale"))
        object->SetScaling(scale);
}

// Relative: an object at scale 2 with factor 1.5 ends at 3, and repeated calls accumulate.
void VornObject::SetScaling(float factor)
{
    if (CBaseObject* object = Target("SetScaling"))
        object->SetScaling(object->GetScaling() * factor);
}

float VornObject::GetScale() const
{
    CBaseObject* object = Target("GetScale");
    // 1 is the neutral scale, so a script that multiplies by the result of an invalid handle
    // changes nothing.
    return object != nullptr ? object->GetScaling() : 1.0f;
}

bool VornObject::IsStanding() const
{
    CBaseObject* object = Target("IsStanding");
    // An invalid handle counts as standing, and IsVisible likewise answers true. Scripts that need
    // to know whether the object exists must ask IsValid.
    return object == nullptr || object->IsStanding();
}

void VornObject::SnapToTerrainSurface(int useNormal)
{
    // Only a positive number asks for the normal; 0 and negative values pass false.
    if (CBaseObject* object = Target("SnapToTerrainSurface"))
        object->SnapToTerrainSurface(useNormal > 0);
}

void VornObject::SetVisible(bool visible)
{
    if (CBaseObject* object = Target("SetVisible"))
        object->SetVisible(visible);
}

bool VornObject::IsVisible() const
{
    CBaseObject* object = Target("IsVisible");
    return object == nullptr || object->IsVisible();
}

// Changes just the bits in the mask and keeps the others: flags 5 with mask 4 switched off become
// 1.
void VornObject::SetAttribute(int mask, bool on)
{
    if (CBaseObject* object = Target("SetAttribute"))
        object->SetFlags(on ? (object->GetFlags() | mask) : (object->GetFlags() & ~mask));
}

bool VornObject::CheckAttribute(int mask) const
{
    CBaseObject* object = Target("CheckAttribute");
    // One common bit is enough: flags 1 with mask 3 give true. To require several bits, test them
    // one at a time.
    return object != nullptr && (object->GetFlags() & mask) != 0;
}

int VornObject::GetEffectHandle() const
{
    CBaseObject* object = Target("GetEffectHandle");
    return object != nullptr ? object->GetPrimaryTechniqueHandle() : 0;
}

void VornObject::SetEffectHandle(int handle)
{
    if (CBaseObject* object = Target("SetEffectHandle"))
        object->SetPrimaryTechniqueHandle(handle);
}

void VornObject::Reset()
{
    if (CBaseObject* object = Target("Reset"))
        object->Reset();
}

void VornObject::AddChild(const VornObject& child)
{
    CBaseObject* object = Target("AddChild");
    // Only this handle warns when it is invalid; an invalid child is skipped silently.
    if (object != nullptr && child.Get() != nullptr)
        object->AddChild(child.Get());
}

float VornObject::DistanceTo(const VornObject& other) const
{
    CBaseObject* object = Target("DistanceTo");
    if (object == nullptr || other.Get() == nullptr)
        return 0.0f;
    Vector3 a, b;
    object->GetPosition(a);
    other.Get()->GetPosition(b);
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Up to 0.001 the squared value itself is returned: objects 0.02 apart give 0.0004, while
    // objects 2 apart give 2.
    return squared <= 0.001f ? squared : std::sqrt(squared);
}

void VornObject::AddEvent(const char* text)
{
    // Null text is sent as an event with empty text, not dropped.
    if (CBaseObject* object = Target("AddEvent"))
        object->AddEvent(VornEngine::ObjectEvent(text != nullptr ? text : "", 0));
}

// Returns 0 without adding anything when either handle is invalid; otherwise the object's own
// result is passed on.
int VornObject::AddReference(const VornObject& other, int tag)
{
    CBaseObject* object = Target("AddReference");
    if (object == nullptr || other.Get() == nullptr)
        return 0;
    return object->AddReference(other.Get(), tag);
}

int VornObject::DeleteReference(const VornObject& other)
{
    CBaseObject* object = Target("DeleteReference");
    if (object == nullptr || other.Get() == nullptr)
        return 0;
    return object->DeleteReference(other.Get());
}

int VornObject::DeleteAllRefs()
{
    CBaseObject* object = Target("DeleteAllRefs");
    return object != nullptr ? object->DeleteAllRefs() : 0;
}

int VornObject::GetRefObjNum() const
{
    CBaseObject* object = Target("GetRefObjNum");
    return object != nullptr ? object->GetRefCount() : 0;
}

VornObject VornObject::GetRefObject(int index) const
{
    CBaseObject* object = Target("GetRefObject");
    const VornEngine::ObjectRefList::RefEntry* entry =
        object != nullptr ? object->GetRefObject(index) : nullptr;
    // A missing entry, or a referenced object that is not a CBaseObject, gives a handle around
    // null. The cast must be dynamic because the entry's type does not promise a CBaseObject.
    return VornObject(entry != nullptr ? dynamic_cast<CBaseObject*>(entry->object) : nullptr);
}

// Event scripts exist only on objects that offer IGameObject; others give empty text. Reading
// never warns, whereas SetEventScript warns about an invalid handle.
std::string VornObject::GetEventScript(int id) const
{
    CBaseObject* object = m_object.Get();
    VornEngine::IGameObject* game = object != nullptr ? object->QueryIGameObject() : nullptr;
    return game != nullptr ? game->GetEventScript(id) : std::string();
}

void VornObject::SetEventScript(int id, const char* script)
{
    CBaseObject* object = Target("SetEventScript");
    // An object without IGameObject ignores the script silently. Null is stored as empty text.
    if (VornEngine::IGameObject* game = object != nullptr ? object->QueryIGameObject() : nullptr)
        game->SetEventScript(id, script != nullptr ? script : "");
}

namespace
{
// There is a single slot, so setting a second extension replaces the first and null removes it.
VornObjectExtension g_extension = nullptr;
}

// Takes effect at the next VornObjectClass call; classes already built do not gain the rows.
void SetVornObjectExtension(VornObjectExtension extension)
{
    g_extension = extension;
}

luabind::scope VornObjectClass()
{
    using luabind::pure_out_value;
    using O = VornObject;
    luabind::class_<O> c("VornObject");
    // The template numbers are event ids, and id 3 has no property here. The out values start at
    // _2 because _1 is the object itself, unlike in free functions. The two ToString rows differ
    // by their argument: without one the plain overload runs, with a word ToStringFor does.
    c.def(luabind::constructor<>())
        .property("onentersentientarea", &O::GetEvent<0>, &O::SetEvent<0>)
        .property("onleavesentientarea", &O::GetEvent<1>, &O::SetEvent<1>)
        .property("onclick", &O::GetEvent<2>, &O::SetEvent<2>)
        .property("onperceived", &O::GetEvent<4>, &O::SetEvent<4>)
        .property("onframemove", &O::GetEvent<5>, &O::SetEvent<5>)
        .property("onnetsend", &O::GetEvent<6>, &O::SetEvent<6>)
        .property("onnetreceive", &O::GetEvent<7>, &O::SetEvent<7>)
        .property("name", &O::GetName, &O::SetName)
        .def("IsValid", &O::IsValid)
        .def("IsAttached", &O::IsAttached)
        .def("equals", &O::equals)
        .def("GetName", &O::GetName)
        .def("SetName", &O::SetName)
        .def("GetType", &O::GetType)
        .def("GetMyType", &O::GetMyType)
        .def("IsCharacter", &O::IsCharacter)
        .def("IsOPC", &O::IsOPC)
        .def("IsGlobal", &O::IsGlobal)
        .def("GetPrimaryAsset", &O::GetPrimaryAsset)
        .def("GetAttributeObject", &O::GetAttributeObject)
        .def("ToString", &O::ToString)
        .def("ToString", &O::ToStringFor)
        .def("SetPosition", &O::SetPosition)
        .def("GetPosition", &O::GetPosition,
             pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4))
        .def("OffsetPosition", &O::OffsetPosition)
        .def("GetViewCenter", &O::GetViewCenter,
             pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4))
        .def("Rotate", &O::Rotate)
        .def("SetRotation", &O::SetRotation)
        .def("GetRotation", &O::GetRotation)
        .def("GetViewBox", &O::GetViewBox)
        .def("SetFacing", &O::SetFacing)
        .def("GetFacing", &O::GetFacing)
        .def("SetScale", &O::SetScale)
        .def("SetScaling", &O::SetScaling)
        .def("GetScale", &O::GetScale)
        .def("IsStanding", &O::IsStanding)
        .def("SnapToTerrainSurface", &O::SnapToTerrainSurface)
        .def("SetVisible", &O::SetVisible)
        .def("IsVisible", &O::IsVisible)
        .def("SetAttribute", &O::SetAttribute)
        .def("CheckAttribute", &O::CheckAttribute)
        .def("GetEffectHandle", &O::GetEffectHandle)
        .def("SetEffectHandle", &O::SetEffectHandle)
        .def("Reset", &O::Reset)
        .def("AddChild", &O::AddChild)
        .def("DistanceTo", &O::DistanceTo)
        .def("AddEvent", &O::AddEvent)
        .def("AddReference", &O::AddReference)
        .def("DeleteReference", &O::DeleteReference)
        .def("DeleteAllRefs", &O::DeleteAllRefs)
        .def("GetRefObjNum", &O::GetRefObjNum)
        .def("GetRefObject", &O::GetRefObject);
    // These helpers and the extension add rows to the same class object, so they must run before
    // it is moved out below.
    AddVornObjectMeshRows(c);
    AddVornObjectGameRows(c);
    if (g_extension != nullptr)
        g_extension(c);
    // Handed over as the luabind::scope base of the class. Lua knows the class only once the
    // caller puts this scope into a module.
    return std::move(c);
}

} // namespace VornScripting
