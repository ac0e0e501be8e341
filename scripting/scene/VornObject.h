#pragma once

#include "core/handles/WeakTarget.h"
#include "scene/objects/BaseObject.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/global/VornAttributeObject.h"

#include <string>

#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

namespace VornEngine
{
class CMeshObject;
class IGameObject;
} // namespace VornEngine

struct lua_State;

namespace VornScripting
{

// The script handle of one scene object. A weak handle: once the scene deletes the object
// every method gives its neutral result, so a stale handle is harmless.
class VornObject
{
public:
    VornObject() = default;
    explicit VornObject(VornEngine::CBaseObject* object) : m_object(object) {}

    bool IsValid() const { return m_object.IsValid(); }
    bool IsAttached() const;
    bool equals(const VornObject& other) const { return m_object.SameTarget(other.m_object); }
    std::string GetName() const;
    void SetName(const char* name);
    std::string GetType() const { return std::string(); }
    int GetMyType() const;
    bool IsCharacter() const;
    bool IsOPC() const;
    bool IsGlobal() const;
    VornAssetObject GetPrimaryAsset() const;
    VornAttributeObject GetAttributeObject() const;
    std::string ToString() const { return ToStringFor("create"); }
    // "create", "loader", "update" or "delete"; any other method gives the empty text.
    std::string ToStringFor(const char* method) const;

    // Lights place their centre, other objects their position.
    void SetPosition(float x, float y, float z);
    void GetPosition(float& x, float& y, float& z) const;
    void OffsetPosition(float dx, float dy, float dz);
    void GetViewCenter(float& x, float& y, float& z) const;
    void Rotate(float x, float y, float z);
    // Tables with the numbers x, y, z, w; a table that is not one does nothing.
    void SetRotation(const luabind::object& quat);
    luabind::object GetRotation(const luabind::object& quat) const;
    // Fills pos_x, pos_y, pos_z, obb_x, obb_y, obb_z of the table from the view-clipping object.
    luabind::object GetViewBox(const luabind::object& box) const;
    void SetFacing(float facing);
    float GetFacing() const;
    void SetScale(float scale);
    void SetScaling(float factor);
    float GetScale() const;
    bool IsStanding() const;
    void SnapToTerrainSurface(int useNormal);
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetAttribute(int mask, bool on);
    bool CheckAttribute(int mask) const;
    int GetEffectHandle() const;
    void SetEffectHandle(int handle);
    void Reset();
    void AddChild(const VornObject& child);
    float DistanceTo(const VornObject& other) const;
    void AddEvent(const char* text);

    // The game-object part (VornObjectGame.cpp); objects without one answer as the neutral
    // game object: nothing perceived, not sentient, persistent.
    void On_Click(int a, int b, int c);
    bool IsSentient() const;
    float GetSentientRadius() const;
    float GetPerceptiveRadius() const;
    void SetPerceptiveRadius(float radius);
    int GetNumOfPerceivedObject() const;
    VornObject GetPerceivedObject(int index) const;
    bool IsAlwaysSentient() const;
    void SetAlwaysSentient(bool always);
    void MakeSentient(bool sentient);
    void UpdateTileContainer();
    void MakeGlobal(bool global);
    void SetGroupID(int id);
    void SetSentientField(int value, bool isGroupID);
    bool IsSentientWith(const VornObject& other) const;
    bool IsPersistent() const;
    void SetPersistent(bool persistent);
    void SetMovableRegion(float cx, float cy, float cz, float ex, float ey, float ez);
    void GetMovableRegion(float& cx, float& cy, float& cz, float& ex, float& ey, float& ez) const;
    bool SaveToDB();

    // Event scripts of the game-object part by event id; "" and no effect without one.
    std::string GetEventScript(int id) const;
    void SetEventScript(int id, const char* script);
    template <int Id> std::string GetEvent() const { return GetEventScript(Id); }
    template <int Id> void SetEvent(const char* script) { SetEventScript(Id, script); }

    // Mesh objects and mesh-physics objects (through their inner mesh): replaceable textures
    // and the XRef (action) scripts of the mesh file. Other objects give 0, invalid handles,
    // false or nil.
    int GetNumReplaceableTextures() const;
    VornAssetObject GetDefaultReplaceableTexture(int index) const;
    VornAssetObject GetReplaceableTexture(int index) const;
    bool SetReplaceableTexture(int index, const VornAssetObject& texture);
    int GetXRefScriptCount() const;
    const char* GetXRefScript(int index) const;
    void GetXRefScriptPosition(int index, float& x, float& y, float& z) const;
    void GetXRefScriptScaling(int index, float& x, float& y, float& z) const;
    float GetXRefScriptFacing(int index) const;
    const char* GetXRefScriptLocalMatrix(int index) const;
    // Mesh-physics objects load or release their shape; any object asks the simulator to
    // build the shapes around it.
    void EnablePhysics(bool enable);
    void CheckLoadPhysics();

    int AddReference(const VornObject& other, int tag);
    int DeleteReference(const VornObject& other);
    int DeleteAllRefs();
    int GetRefObjNum() const;
    VornObject GetRefObject(int index) const;

    VornEngine::CBaseObject* Get() const { return m_object.Get(); }

private:
    VornEngine::CBaseObject* Target(const char* method) const;
    // The game-object part, or null.
    VornEngine::IGameObject* Game(const char* method) const;
    // The mesh object behind the handle (a mesh-physics object's inner one), or null.
    VornEngine::CMeshObject* Mesh(const char* method) const;

    CScriptHandle<VornEngine::CBaseObject> m_object;
};

// The class VornObject, registered inside the VornScene table.
luabind::scope VornObjectClass();

// The mesh rows and the game-object rows of VornObject (VornObjectMesh.cpp,
// VornObjectGame.cpp).
void AddVornObjectMeshRows(luabind::class_<VornObject>& c);
void AddVornObjectGameRows(luabind::class_<VornObject>& c);

// Replaces the bound GetPosition and SetPosition of the registered class with plain C
// functions of the same behaviour (VornObjectFastRows.cpp).
void InstallFastVornObjectRows(lua_State* L);

// Rows a higher layer adds to the class as it is registered (the character conversion); null
// for none. Set before the script states are made.
using VornObjectExtension = void (*)(luabind::class_<VornObject>& c);
void SetVornObjectExtension(VornObjectExtension extension);

} // namespace VornScripting
