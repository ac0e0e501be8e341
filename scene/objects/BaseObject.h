#pragma once

#include "core/attributes/AttributeFields.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/ShapeAABB.h"
#include "scene/objects/ObjectRefList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

class AssetEntity;
class CMeshObject;
class CSceneTile;
class IGameObject;
struct SceneState;

// One queued script event of an object; type 0 for an event made from a text alone.
struct ObjectEvent
{
    std::string script;
    int32_t type = 0;

    ObjectEvent() = default;
    explicit ObjectEvent(std::string text, int32_t eventType = 0)
        : script(std::move(text)), type(eventType)
    {
    }
};

// An object's oriented box: centre, half extents and rotation.
struct CShapeOBB
{
    Vector3 center;
    Vector3 extents;
    Matrix3x3 rotation;
};

// The base of every scene object: name and references (ObjectRefList), a category code with
// render-group bits, a bounding shape with its sizes and facing, owned children, a short queue
// of script events and a shader technique. Its virtual operations are the interface through
// which the scene culls, animates, draws, picks and saves objects; plug-ins rely on their
// order, so new operations go at the end. Script handles on a released object turn invalid
// (IAttributeFields is a weak target).
class CBaseObject : public IAttributeFields, public ObjectRefList
{
public:
    enum Flags : int32_t
    {
        FLAG_RENDER_GROUPS = 0x7f,
        FLAG_CHILDREN_WITH_PLAYER = 0x02,
        FLAG_SKIP_IN_FIRST_LIST = 0x10,
        FLAG_HIDDEN = 0x40,
        FLAG_SHADOW_RECEIVER = 0x200,
        FLAG_VEGETATION = 0x400,
    };
    // Render-group bit of objects kept in a tile's solid list.
    static constexpr int32_t kSolidRenderGroup = 0x04;

    enum Shape : int32_t
    {
        SHAPE_SQUARE = 0,
        SHAPE_SPHERE = 1,
        SHAPE_RECT = 2,
        SHAPE_BOX = 3,
    };

    // Category codes (GetMyType).
    enum Category : int32_t
    {
        CATEGORY_FLOOR = 2,
        CATEGORY_SKY = 3,
        CATEGORY_SCENE_ROOT = 5,
        CATEGORY_LIGHT = 6,
        CATEGORY_MESH = 23,
        CATEGORY_INNER_MESH = 27,
        CATEGORY_BIPED = 40,
        CATEGORY_NETWORK_CHARACTER = 61,
        CATEGORY_RPG_CHARACTER = 65,
        CATEGORY_FIRST_CHARACTER = 40,
        CATEGORY_FIRST_GLOBAL = 60,
    };

    // Class codes (GetType).
    enum ClassCode : int
    {
        TYPE_BASE = 0,
        TYPE_MESH = 2,
        TYPE_SKY = 3,
        TYPE_BIPED = 4,
        TYPE_FLOOR = 5,
        TYPE_SCENE_ROOT = 6,
        TYPE_NETWORK_CHARACTER = 7,
        TYPE_RPG_CHARACTER = 8,
        TYPE_MESH_PHYSICS = 10,
        TYPE_BOX = 12,
        TYPE_MISSILE = 13,
        TYPE_GAME_OBJECT = 14,
        TYPE_LIGHT = 15,
        TYPE_MINI_SCENE_GRAPH = 16,
        TYPE_MANAGED_LOADER = 17,
    };

    // Technique handles the base switches between.
    enum Technique : int32_t
    {
        TECHNIQUE_NORMAL = 3,
        TECHNIQUE_VEGETATION = 4,
        TECHNIQUE_CONSTRUCTION = 8,
        TECHNIQUE_SELECTED = 10,
        TECHNIQUE_MAX = 2048,
    };

    // ToString flags: what the script text is for. The base ignores them.
    enum ToStringFlags : int32_t
    {
        TOSTRING_CREATE = 0,
        TOSTRING_LOADER = 2,
        TOSTRING_UPDATE = 4,
        TOSTRING_DELETE = 8,
        TOSTRING_NO_ASSET_LINE = 0x10,
    };

    // OnDetach flag that empties the event queue (the scene passes 0xffff).
    static constexpr int32_t kDetachEvents = 0x10;
    static constexpr size_t kEventQueueLimit = 4;

    CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;
    // Drops the references on both sides and the object's selection items; children are not
    // released here (DestroyChildren).
    ~CBaseObject() override;

    int GetAttributeClassID() override { return 1; }
    const char* GetAttributeClassName() override { return "CBaseObject"; }
    const char* GetAttributeClassDescription() override { return ""; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    virtual int GetType() { return TYPE_BASE; }
    // Cleanup, then destroys and frees the object.
    virtual void Release();
    // The script text of the object: "-- <name>\r\n" in the base.
    virtual void ToString(std::string& out, int32_t flags);
    // Category code 60 or above.
    virtual bool IsGlobal();
    // The object's game-object part, or null.
    virtual IGameObject* QueryIGameObject() { return nullptr; }
    // Up to eight bounding vertices at the world position / relative to the render origin.
    virtual void GetVertices(Vector3* out, int* count);
    virtual void GetRenderVertices(Vector3* out, int* count);
    virtual int32_t GetPrimaryTechniqueHandle() { return m_technique; }
    virtual void SetPrimaryTechniqueHandle(int32_t handle) { m_technique = handle; }
    virtual bool IsTransparent() { return false; }
    virtual void SetTransparent(bool /*transparent*/) {}
    virtual void OnSelect();
    virtual void OnDeselect();
    // Appends a child the object then owns. Null, the object itself and any object whose
    // subtree holds this one are refused with a logged error (false).
    virtual bool AddChild(CBaseObject* child);
    virtual void Cleanup() {}
    // The per-frame step; the base empties the event queue.
    virtual void Animate(double elapsedSeconds);
    // 0 when nothing was drawn.
    virtual int Draw(SceneState* state);
    virtual void GetRenderMatrix(Matrix4& out);
    virtual float GetPhysicsRadius() { return m_radius; }
    virtual void GetPosition(Vector3& out);
    virtual void SetPosition(const Vector3& position);
    virtual void Rotate(float x, float y, float z);
    virtual void SetRotation(const Quaternion& rotation);
    virtual void GetRotation(Quaternion& out);
    virtual void SetScaling(float scaling);
    virtual float GetScaling() { return 1.0f; }
    virtual void Reset() {}
    // The position raised by half the height.
    virtual void GetObjectCenter(Vector3& out);
    virtual void SetObjectCenter(const Vector3& center);
    virtual void SetFacing(float facing) { m_facing = facing; }
    virtual float GetHeight() { return m_height; }
    // The terrain normal under the object when the scene says so, else up.
    virtual void GetNormal(Vector3& out);
    virtual void SetNormal(const Vector3& /*normal*/) {}
    // One placement record shared by every object.
    virtual void SavePlacement();
    virtual void RestorePlacement();
    virtual void GetOBB(CShapeOBB& out);
    virtual void GetAABB(CShapeAABB& out);
    // The asset the object draws, or null.
    virtual AssetEntity* GetPrimaryAsset() { return nullptr; }
    virtual bool IsStanding() { return true; }
    // How far the object is built, in [0, 1].
    virtual float GetCtorPercentage() { return 1.0f; }
    virtual void SetCtorPercentage(float /*percentage*/) {}
    // Construction technique while being built, the normal one once built.
    virtual void UpdateTechniqueForProgress();
    // Method 1 tests on the x-z plane; 0 also tests the box or rectangle of the object.
    virtual bool TestCollisionSphere(const Vector3& point, float radius, int method);
    virtual bool TestCollisionObject(CBaseObject* other);
    virtual bool TestCollisionRay(const Ray& ray, float& distance);
    // Penetration depth (positive inside); with push, a point inside is moved onto the
    // nearer face of a rectangle or box.
    virtual float TestShapeCollision(Vector3& point, float radius, bool push);
    virtual float TestShapeCollisionObject(CBaseObject* other);
    // Kept for the slot order of plug-ins: no kind uses them.
    virtual void ReservedOperation(int32_t /*value*/) {}
    virtual int32_t ReservedQuery() { return 0; }
    // With kDetachEvents set, empties the event queue.
    virtual void OnDetach(int32_t flags);
    // The object whose bounding shape stands for this one in culling and picking.
    virtual CBaseObject* GetViewClippingObject() { return this; }
    // The mesh object a composite object draws through (a mesh-physics object's), or null.
    virtual CMeshObject* GetInnerMeshObject() { return nullptr; }
    virtual void GetVerticesWithOrigin(const Vector3& origin, Vector3* out, int* count);

    // Category code, and from it the render-group bits.
    void SetMyType(int32_t category);
    int32_t GetMyType() const { return m_category; }
    int32_t GetFlags() const { return m_flags; }
    void SetFlags(int32_t flags) { m_flags = flags; }
    int32_t GetRenderGroups() const { return m_flags & FLAG_RENDER_GROUPS; }

    // Shape setters: each sets the sizes and the radius together.
    void SetBoundingBox(float width, float height, float depth, float facing);
    void GetBoundingBox(float* width, float* height, float* depth, float* facing) const;
    void SetBoundingRect(float width, float depth, float facing);
    void GetBoundingRect(float* width, float* depth, float* facing) const;
    void SetRadius(float radius);
    float GetRadius() const { return m_radius; }
    int32_t GetBoundingShape() const { return m_shape; }
    float GetFacing() const { return m_facing; }
    float GetWidth() const { return m_width; }
    float GetDepth() const { return m_depth; }

    Vector3 GetObjectPosition();
    Vector3 GetRenderOffset();
    void SetVisible(bool visible);
    bool IsVisible() const { return (m_flags & FLAG_HIDDEN) == 0; }
    // Distance from p to the bounding sphere round the object's centre.
    float DistanceToCenter(const Vector3& p);
    void SnapToTerrainSurface(bool useNormal);
    // With more than four queued, the two oldest go first.
    void AddEvent(const ObjectEvent& event);
    const std::vector<ObjectEvent>& GetEvents() const { return m_events; }
    void ClearEvents() { m_events.clear(); }

    // Bounding lines in the colour (alpha blending off, the scene material, no texture,
    // identity world), and the same lines with no state changes for an occlusion query.
    void DrawBoundingShape(SceneState* state, uint32_t colour);
    void DrawOcclusionObject(SceneState* state);

    CSceneTile* GetTileContainer() const { return m_tile; }
    // The last scene frame that queued the object for culling.
    uint32_t GetFrameStamp() const { return m_frameStamp; }
    void SetFrameStamp(uint32_t frame) { m_frameStamp = frame; }
    void SetTileContainer(CSceneTile* tile) { m_tile = tile; }

    // Children, in the order added. Searches go depth first, each child before its children.
    const std::vector<CBaseObject*>& GetChildren() const { return m_children; }
    void DestroyChildren();
    CBaseObject* GetChildByName(const std::string& name, bool recursive);
    int DestroyChildByName(const std::string& name, bool recursive);
    int RemoveChildByName(const std::string& name, bool recursive);
    int RemoveChild(CBaseObject* child, bool recursive);
    // Whether object is this one or in this object's subtree.
    bool HoldsInSubtree(const CBaseObject* object) const;

protected:
    // Unlinks the first match of pred from this subtree: the match and its parent's list.
    template <class Pred> CBaseObject* UnlinkChild(Pred pred, bool recursive);

    int32_t m_flags = 0;
    std::vector<CBaseObject*> m_children;
    std::vector<ObjectEvent> m_events;
    int32_t m_category = 0;
    int32_t m_shape = SHAPE_BOX;
    float m_facing = 0;
    float m_width = 0, m_height = 0, m_depth = 0;
    float m_radius = 0;
    CSceneTile* m_tile = nullptr;
    int32_t m_technique = 0;
    uint32_t m_frameStamp = 0;
};

} // namespace VornEngine
