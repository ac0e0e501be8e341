/*
 * Supplies the default behaviour scene objects build on: bounding shape, placement, technique
 * switching, an event queue and a tree of children. The base class stores no position, so the
 * centre, render offset, terrain and placement methods all work through GetPosition and
 * SetPosition, which a movable type has to override as a pair. Children are raw pointers: AddChild
 * keeps the tree free of cycles, which the recursive searches rely on, and DestroyChildren is what
 * releases them. Selection and construction progress both act through the primary technique
 * handle.
 */
#include "scene/objects/BaseObject.h"

#include "core/attributes/AttributeAccessors.h"
#include "platform/log/OutputLog.h"
#include "scene/SceneServices.h"
#include "scene/selection/SelectionManager.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
// The placement record SavePlacement and RestorePlacement share.
struct Placement
{
    Vector3 position;
    float facing = 0;
};
// One record serves all objects: a second save replaces the first, and a restore applies the
// latest save to whichever object calls it.
Placement g_placement;

CBaseObject* Self(IAttributeFields* o)
{
    return static_cast<CBaseObject*>(o);
}
} // namespace

CBaseObject::CBaseObject() = default;

CBaseObject::~CBaseObject()
{
    // Partners and selection groups must not keep a pointer to a released object, however it
    // was released (the scene's delete, a loader, a parent's DestroyChildren).
    DeleteAllRefs();
    CSelectionManager::GetInstance().ForgetPointer(this);
    m_events.clear();
    // Only the pointers are dropped here. Children that should go with the object must be released
    // through DestroyChildren beforehand.
    m_children.clear();
}

void CBaseObject::RegisterFields(CAttributeClass* c, bool override)
{
    IAttributeFields::RegisterFields(c, override);
    c->AddField(
        "name", FieldType_String,
        +[](IAttributeFields* o, const char* v) { return Self(o)->SetIdentifier(v), S_OK; },
        +[](IAttributeFields* o, const char** v)
        { return *v = Self(o)->GetIdentifier().c_str(), S_OK; },
        nullptr, "identifier of the object", override);
    // There is no setter because the value follows from the category.
    c->AddField("global", FieldType_Bool, nullptr, &GetByMethod<&CBaseObject::IsGlobal>, nullptr,
                "whether object is global", override);
    c->AddField("facing", FieldType_Float, &SetByMethod<&CBaseObject::SetFacing>,
                &GetByMethod<&CBaseObject::GetFacing>, ":float{-3.1416,3.1416}",
                "facing in the range [-PI,PI]", override);
    c->AddField(
        "position", FieldType_Vector3, &SetByMethod<&CBaseObject::SetPosition>,
        +[](IAttributeFields* o, Vector3* v) { return Self(o)->GetPosition(*v), S_OK; }, nullptr,
        "global position of the character", override);
    c->AddField("render_tech", FieldType_Int, &SetByMethod<&CBaseObject::SetPrimaryTechniqueHandle>,
                &GetByMethod<&CBaseObject::GetPrimaryTechniqueHandle>, ":int{0,2048}",
                "render technique (shader) handle in range [0,2048]", override);
    c->AddField("progress", FieldType_Float, &SetByMethod<&CBaseObject::SetCtorPercentage>,
                &GetByMethod<&CBaseObject::GetCtorPercentage>, nullptr,
                "how much the object is being constructed in percentage range [0,1]", override);
    c->AddField("reset", FieldType_void, &CallByMethod<&CBaseObject::Reset>, nullptr, nullptr,
                "reset object", override);
}

// The object deletes itself, so it must have been created with new and must not be used after this
// call.
void CBaseObject::Release()
{
    Cleanup();
    delete this;
}

void CBaseObject::ToString(std::string& out, int32_t /*flags*/)
{
    out = "-- " + GetIdentifier() + "\r\n";
}

bool CBaseObject::IsGlobal()
{
    return m_category >= CATEGORY_FIRST_GLOBAL;
}

// Differs from GetRenderVertices only in the origin: here the object's own position, there the
// position relative to the render origin.
void CBaseObject::GetVertices(Vector3* out, int* count)
{
    GetVerticesWithOrigin(GetObjectPosition(), out, count);
}

void CBaseObject::GetRenderVertices(Vector3* out, int* count)
{
    GetVerticesWithOrigin(GetRenderOffset(), out, count);
}

// Progress is settled first: a half-built object with the normal technique changes to construction
// and is then not marked as selected. Objects with other special techniques keep them.
void CBaseObject::OnSelect()
{
    UpdateTechniqueForProgress();
    const int32_t t = GetPrimaryTechniqueHandle();
    if (t == TECHNIQUE_NORMAL || t == TECHNIQUE_VEGETATION)
        SetPrimaryTechniqueHandle(TECHNIQUE_SELECTED);
}

void CBaseObject::OnDeselect()
{
    UpdateTechniqueForProgress();
    // The selected technique does not record what it replaced, so the vegetation flag decides
    // which one comes back.
    if (GetPrimaryTechniqueHandle() == TECHNIQUE_SELECTED)
        SetPrimaryTechniqueHandle((m_flags & FLAG_VEGETATION) ? TECHNIQUE_VEGETATION
                                                              : TECHNIQUE_NORMAL);
}

// Switches only between the normal or vegetation technique and the construction one; a progress of
// 1 or more counts as finished. A selected object or one with another technique is left alone.
void CBaseObject::UpdateTechniqueForProgress()
{
    const int32_t t = GetPrimaryTechniqueHandle();
    if (GetCtorPercentage() < 1.0f)
    {
        if (t == TECHNIQUE_NORMAL || t == TECHNIQUE_VEGETATION)
            SetPrimaryTechniqueHandle(TECHNIQUE_CONSTRUCTION);
    }
    else if (t == TECHNIQUE_CONSTRUCTION)
        SetPrimaryTechniqueHandle((m_flags & FLAG_VEGETATION) ? TECHNIQUE_VEGETATION
                                                              : TECHNIQUE_NORMAL);
}

// Searches depth first and counts the object itself as part of its subtree. It ends only because
// the tree has no cycles.
bool CBaseObject::HoldsInSubtree(const CBaseObject* object) const
{
    if (object == this)
        return true;
    for (const CBaseObject* child : m_children)
        if (child->HoldsInSubtree(object))
            return true;
    return false;
}

bool CBaseObject::AddChild(CBaseObject* child)
{
    if (child == nullptr)
    {
        OutputLog("error: AddChild of a null object to \"%s\" refused\r\n",
                  GetIdentifier().c_str());
        return false;
    }
    // If A already holds B, then B.AddChild(A) finds B in A's subtree and is refused; adding an
    // object to itself fails the same way.
    if (child->HoldsInSubtree(this))
    {
        // The object itself or one of its ancestors: the searches would never end.
        OutputLog("error: AddChild of \"%s\" to \"%s\" refused: it would hold itself\r\n",
                  child->GetIdentifier().c_str(), GetIdentifier().c_str());
        return false;
    }
    m_children.push_back(child);
    return true;
}

// Queued events last until this runs, so an override that reacts to them has to read them before
// calling the base version.
void CBaseObject::Animate(double /*elapsedSeconds*/)
{
    m_events.clear();
}

int CBaseObject::Draw(SceneState* /*state*/)
{
    return 0;
}

// Turns the object about Y by its facing, then moves it to its place relative to the render
// origin.
void CBaseObject::GetRenderMatrix(Matrix4& out)
{
    out = Matrix4::RotationY(m_facing);
    out.SetTranslation(out.GetTranslation() + GetRenderOffset());
}

// The default is the middle of the footprint at height 0: width 4 and depth 6 give (2, 0, 3).
// SetPosition ignores its argument here, so moving a plain base object has no effect.
void CBaseObject::GetPosition(Vector3& out)
{
    out = Vector3(m_width * 0.5f, 0, m_depth * 0.5f);
}

void CBaseObject::SetPosition(const Vector3& /*position*/) {}
void CBaseObject::Rotate(float /*x*/, float /*y*/, float /*z*/) {}
void CBaseObject::SetRotation(const Quaternion& /*rotation*/) {}

void CBaseObject::GetRotation(Quaternion& out)
{
    out = Quaternion(0, 0, 0, 1);
}

void CBaseObject::SetScaling(float /*scaling*/) {}

// The position is the base of the object and the centre lies half a height above it: height 2 at y
// 5 has its centre at y 6. SetObjectCenter undoes the same offset, so the two must change
// together.
void CBaseObject::GetObjectCenter(Vector3& out)
{
    GetPosition(out);
    out.y += GetHeight() * 0.5f;
}

void CBaseObject::SetObjectCenter(const Vector3& center)
{
    SetPosition(Vector3(center.x, center.y - GetHeight() * 0.5f, center.z));
}

void CBaseObject::GetNormal(Vector3& out)
{
    ISceneServices& scene = ISceneServices::Get();
    const Vector3 p = GetObjectPosition();
    // Straight up is the answer both when terrain normals are switched off and when there is no
    // terrain at this point.
    if (!scene.IsTerrainNormalUsed() || !scene.GetTerrainNormal(p.x, p.z, out))
        out = Vector3(0, 1, 0);
}

void CBaseObject::SavePlacement()
{
    GetPosition(g_placement.position);
    g_placement.facing = m_facing;
}

void CBaseObject::RestorePlacement()
{
    SetPosition(g_placement.position);
    SetFacing(g_placement.facing);
}

void CBaseObject::OnDetach(int32_t flags)
{
    if (flags & kDetachEvents)
        m_events.clear();
}

// The group values are bit masks: 14 is 8 + 4 + 2, 12 is 8 + 4 and 6 is 4 + 2. Categories not
// listed get 1.
void CBaseObject::SetMyType(int32_t category)
{
    m_category = category;
    int32_t groups = 1;
    switch (category)
    {
    case 2:
    case 4:
    case 20:
        groups = 14;
        break;
    case 3:
    case 5:
        groups = 12;
        break;
    case 23:
    case 41:
        groups = 6;
        break;
    default:
        break;
    }
    // The old group bits are cleared first so that groups of an earlier category do not linger;
    // the other flags, such as hidden or vegetation, stay.
    m_flags = (m_flags & ~FLAG_RENDER_GROUPS) | groups;
}

// The radius is half the box diagonal, so the sphere encloses the box at any facing: 2 by 4 by 4
// has diagonal 6 and radius 3.
void CBaseObject::SetBoundingBox(float width, float height, float depth, float facing)
{
    m_shape = SHAPE_BOX;
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_facing = facing;
    m_radius = 0.5f * std::sqrt(width * width + height * height + depth * depth);
}

// Callers pass null for the values they do not need.
void CBaseObject::GetBoundingBox(float* width, float* height, float* depth, float* facing) const
{
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    if (depth)
        *depth = m_depth;
    if (facing)
        *facing = m_facing;
}

// A flat shape: the height becomes 0 and the radius is half the diagonal of the footprint, so 6 by
// 8 gives 5.
void CBaseObject::SetBoundingRect(float width, float depth, float facing)
{
    m_shape = SHAPE_RECT;
    m_width = width;
    m_height = 0;
    m_depth = depth;
    m_facing = facing;
    m_radius = std::sqrt(width * width * 0.25f + depth * depth * 0.25f);
}

void CBaseObject::GetBoundingRect(float* width, float* depth, float* facing) const
{
    GetBoundingBox(width, nullptr, depth, facing);
}

// The extents become the box around the sphere, and the facing is kept. Whichever of the three
// shape setters ran last decides the shape.
void CBaseObject::SetRadius(float radius)
{
    m_shape = SHAPE_SPHERE;
    m_radius = radius;
    m_width = m_height = m_depth = 2 * radius;
}

Vector3 CBaseObject::GetObjectPosition()
{
    Vector3 p;
    GetPosition(p);
    return p;
}

Vector3 CBaseObject::GetRenderOffset()
{
    return GetObjectPosition() - ISceneServices::Get().GetRenderOrigin();
}

void CBaseObject::SetVisible(bool visible)
{
    m_flags = visible ? (m_flags & ~FLAG_HIDDEN) : (m_flags | FLAG_HIDDEN);
}

// The distance is to the surface of the bounding sphere and is negative inside it: a point 5 from
// the centre of a sphere of radius 2 gives 3. Almost at the centre the square root is skipped and
// the result is close to minus the radius.
float CBaseObject::DistanceToCenter(const Vector3& p)
{
    Vector3 center;
    GetObjectCenter(center);
    const float d2 = (p - center).LengthSq();
    return d2 > 0.00001f ? std::sqrt(d2) - m_radius : d2 - m_radius;
}

void CBaseObject::SnapToTerrainSurface(bool useNormal)
{
    ISceneServices& scene = ISceneServices::Get();
    Vector3 p = GetObjectPosition();
    if (useNormal)
    {
        Vector3 normal(0, 1, 0);
        // The normal is set again on failure, so nothing the call may have left in it is used.
        if (!scene.GetTerrainNormal(p.x, p.z, normal))
            normal = Vector3(0, 1, 0);
        SetNormal(normal);
    }
    // Without terrain under the object it keeps its height.
    float height = 0;
    if (scene.GetTerrainHeight(p.x, p.z, height))
        p.y = height;
    SetPosition(p);
}

void CBaseObject::AddEvent(const ObjectEvent& event)
{
    // The two oldest events make room once the queue is over the limit. As the test comes before
    // the push, the queue can reach the limit plus one; the next event then brings it back to the
    // limit.
    if (m_events.size() > kEventQueueLimit)
        m_events.erase(m_events.begin(), m_events.begin() + 2);
    m_events.push_back(event);
}

// Child list

void CBaseObject::DestroyChildren()
{
    // The list is emptied before anything is released, so code that runs during a release no
    // longer finds these children here.
    std::vector<CBaseObject*> children;
    children.swap(m_children);
    for (CBaseObject* child : children)
    {
        // The destructor does not release children, so each subtree has to be taken down before
        // its root.
        child->DestroyChildren();
        child->Release();
    }
}

// A child is tested before its descendants, and those before the next sibling. With recursion, a
// match deep under the first child therefore wins over a direct second child of the same name.
CBaseObject* CBaseObject::GetChildByName(const std::string& name, bool recursive)
{
    for (CBaseObject* child : m_children)
    {
        if (child->GetIdentifier() == name)
            return child;
        if (recursive)
            if (CBaseObject* found = child->GetChildByName(name, true))
                return found;
    }
    return nullptr;
}

// Takes the first match out of whichever list holds it, in the same order as GetChildByName. The
// object comes back alive with its own children still attached, and releasing it is up to the
// caller.
template <class Pred> CBaseObject* CBaseObject::UnlinkChild(Pred pred, bool recursive)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
    {
        CBaseObject* child = *it;
        if (pred(child))
        {
            // Erasing invalidates the iterator, so the method returns at once instead of
            // continuing the loop.
            m_children.erase(it);
            return child;
        }
        if (recursive)
            if (CBaseObject* found = child->UnlinkChild(pred, true))
                return found;
    }
    return nullptr;
}

// Unlinks before releasing, so the parent never lists a deleted object. Returns 1 when a child was
// destroyed, subtree included, and 0 when the name was not found.
int CBaseObject::DestroyChildByName(const std::string& name, bool recursive)
{
    CBaseObject* found =
        UnlinkChild([&name](CBaseObject* c) { return c->GetIdentifier() == name; }, recursive);
    if (!found)
        return 0;
    found->DestroyChildren();
    found->Release();
    return 1;
}

// Only unlinks: the child lives on, so the caller needs its own pointer to it to release it later.
int CBaseObject::RemoveChildByName(const std::string& name, bool recursive)
{
    return UnlinkChild([&name](CBaseObject* c) { return c->GetIdentifier() == name; }, recursive) !=
                   nullptr
               ? 1
               : 0;
}

int CBaseObject::RemoveChild(CBaseObject* child, bool recursive)
{
    if (!child)
        return 0;
    // The pointer is only compared, never followed, and just the first place it is found is
    // unlinked.
    return UnlinkChild([child](CBaseObject* c) { return c == child; }, recursive) != nullptr ? 1
                                                                                             : 0;
}

} // namespace VornEngine
