/*
 * Turns mouse positions into world rays and finds what a ray meets first. The mouse entry points
 * build the ray with GetMouseRay, then hand it to PickClosest for a distance and point, or to
 * PickObject for a filtered object. PickObject starts from the terrain and physics result of
 * PickClosest and lets SearchObjects improve on it by testing object boxes in the tiles near the
 * ray. Each search takes a new m_cullStamp and writes it into the objects it tests, so picking
 * changes scene state. In the picking calls that take a ray or mouse position, a maxDistance of
 * zero or less means the view radius.
 */
#include "scene/root/SceneObject.h"

#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"
#include "platform/math/Shapes.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/PickRules.h"
#include "scene/root/SceneWorld.h"

#include <algorithm>
#include <deque>

namespace VornEngine
{

namespace
{
// What a filter is shown to ask whether terrain and physics hits are wanted: it answers as a
// mesh-physics object.
class CPhysicsProbe : public CBaseObject
{
public:
    int GetType() override { return TYPE_MESH_PHYSICS; }
};

CBaseObject* GetPhysicsProbe()
{
    // One shared instance, built on first use; filters receive it as they would a real object.
    static CPhysicsProbe probe;
    return &probe;
}

// The size measure used to weigh pick hits: a box with extents 10, 0.2 and 3 counts as 0.2.
float SmallestExtent(CBaseObject* object)
{
    CShapeOBB box;
    object->GetOBB(box);
    return MinComponent(box.extents);
}

} // namespace

bool CSceneObject::GetMouseRay(int x, int y, Ray& ray) const
{
    CAutoCamera* camera = GetCamera();
    if (!camera || m_viewWidth <= 0 || m_viewHeight <= 0)
        return false;
    Vector3 origin, direction;
    camera->GetMouseRay(origin, direction, x, y, m_viewWidth, m_viewHeight, Matrix4::Identity());
    // The camera answers relative to the render origin; adding it gives a world ray. The direction
    // needs no shift.
    ray = Ray(origin + m_renderOrigin, direction);
    return true;
}

float CSceneObject::PickClosest(const Vector3& origin, const Vector3& direction,
                                CBaseObject** outObject, Vector3* outPoint, bool testObjects,
                                float maxDistance)
{
    if (maxDistance <= 0)
        maxDistance = m_state.viewRadius;
    if (outObject)
        *outObject = nullptr;
    Vector3 point;
    // A negative distance stands for "nothing hit yet" through the rest of the method, hence the d
    // < 0 tests beside each comparison.
    float d = m_terrain ? m_terrain->IntersectRay(origin, direction, &point) : -1.0f;
    IScenePhysics::RayHit hit;
    // The nearer of ground and physics wins. With ground at 40 and a shape at 25, the result is 25
    // and the shape's object; with ground at 20, the result stays 20 and the object stays null.
    if (m_physics && m_physics->RaycastClosest(origin, direction, maxDistance, hit) &&
        (d > hit.distance || d < 0))
    {
        // The hit object only when the physics hit is the result.
        point = hit.point;
        d = hit.distance;
        if (outObject)
            *outObject = hit.object;
    }
    if (testObjects)
    {
        CBaseObject* best = nullptr;
        float bestDistance = 0, bestSize = 0;
        // A null filter admits every object, and best starts null, so the search is independent of
        // the hits above.
        SearchObjects(Ray(origin, direction), maxDistance, nullptr, best, bestDistance, bestSize);
        if (best && (d < 0 || bestDistance < d))
        {
            d = bestDistance;
            point = origin + direction * bestDistance;
            if (outObject)
                *outObject = best;
        }
    }
    // The terrain call receives no distance limit, so its result is bounded here, with 100 units
    // of slack. At a maxDistance of 500, ground at 550 is still returned and ground at 600 is not.
    if (d > 0 && d < maxDistance + 100)
    {
        if (outPoint)
            *outPoint = point;
        return d;
    }
    // An object may have been stored before the distance was refused, so it is cleared again.
    if (outObject)
        *outObject = nullptr;
    return -1.0f;
}

float CSceneObject::MousePickClosest(int x, int y, CBaseObject** outObject, Vector3* outPoint,
                                     float maxDistance)
{
    Ray ray;
    if (!GetMouseRay(x, y, ray))
    {
        if (outObject)
            *outObject = nullptr;
        return -1.0f;
    }
    return PickClosest(ray.origin, ray.direction, outObject, outPoint, false, maxDistance);
}

float CSceneObject::PickPoint(int x, int y, float maxDistance, Vector3* outPoint)
{
    // The default is resolved here as well because the check below needs the real limit.
    if (maxDistance <= 0)
        maxDistance = m_state.viewRadius;
    Vector3 point;
    const float d = MousePickClosest(x, y, nullptr, &point, maxDistance);
    // Stricter than PickClosest, whose result may lie up to 100 units past the limit.
    if (d < 0 || d > maxDistance)
        return -1.0f;
    if (outPoint)
        *outPoint = point;
    return d;
}

// The best arguments are both input and output: a caller may pass in a hit it already has, and it
// is replaced only when OfferPickHit accepts another.
void CSceneObject::SearchObjects(const Ray& ray, float maxDistance, const PickFilter& filter,
                                 CBaseObject*& best, float& bestDistance, float& bestSize)
{
    // A sphere around the middle of the ray encloses its whole searched length. For a unit
    // direction and a maxDistance of 200, the centre lies 100 along the ray and the radius is 100.
    const Vector3 center = ray.origin + ray.direction * (maxDistance / 2);
    const float radius = maxDistance / 2;
    const uint32_t stamp = ++m_cullStamp;
    auto test = [&](CBaseObject* w)
    {
        // An object can be reached through more than one list; the stamp makes sure it is tested
        // once per search.
        if (!w || w->GetFrameStamp() == stamp)
            return;
        w->SetFrameStamp(stamp);
        if ((filter && !filter(w)) || w == best)
            return;
        // Objects with a physics shape are left to the physics raycast, so their box does not
        // compete with the exact shape.
        if (w->GetType() == TYPE_MESH_PHYSICS && m_physics && m_physics->HasShape(w))
            return;
        CBaseObject* clip = w->GetViewClippingObject();
        // The cheap sphere test comes before the box intersection.
        if (!clip || !clip->TestCollisionSphere(center, radius, 1))
            return;
        const float t = IntersectPickBox(ray, clip);
        if (t < 0 || t > maxDistance)
            return;
        PickBest pick{best, bestDistance, bestSize};
        const bool bestIsShape =
            best && best->GetType() == TYPE_MESH_PHYSICS && m_physics && m_physics->HasShape(best);
        if (OfferPickHit(pick, bestIsShape, w, t, SmallestExtent(clip)))
            best = pick.object, bestDistance = pick.distance, bestSize = pick.size;
    };
    // VisitTilesNear does not visit the root's lists, so its game objects are tested here.
    for (CBaseObject* object : m_root.GetGameObjects())
        test(object);
    VisitTilesNear(center, radius, test);
}

void CSceneObject::VisitTilesNear(const Vector3& center, float radius,
                                  const std::function<void(CBaseObject*)>& visit)
{
    // Walks the tile tree breadth first. A child is skipped with its whole subtree when the
    // sphere, widened by the child's reach, misses it. PeekChild may give null, so missing
    // children are passed over.
    std::deque<CSceneTile*> tiles{&m_root};
    while (!tiles.empty())
    {
        CSceneTile* tile = tiles.front();
        tiles.pop_front();
        for (int k = 0; k < 4; ++k)
            if (CSceneTile* child = tile->PeekChild(k))
                if (child->Contains(center, radius + child->GetReach()))
                    tiles.push_back(child);
        if (tile == &m_root)
            continue;
        for (auto* list : {&tile->GetObjects(), &tile->GetGameObjects(), &tile->GetSolidObjects()})
            for (CBaseObject* object : *list)
                visit(object);
    }
}

void CSceneObject::PickObject(const Ray& ray, CBaseObject** out, float maxDistance,
                              const PickFilter& filter)
{
    if (maxDistance <= 0)
        maxDistance = m_state.viewRadius;
    CBaseObject* best = nullptr;
    float bestDistance = 0, bestSize = 0;
    // The probe asks the filter once whether mesh-physics objects are wanted at all; if not, the
    // raycast is skipped. A real hit must still pass the filter itself.
    if (!filter || filter(GetPhysicsProbe()))
    {
        CBaseObject* hit = nullptr;
        Vector3 point;
        const float d = PickClosest(ray.origin, ray.direction, &hit, &point, false, maxDistance);
        // A ground hit has a distance but no object, so it does not become the best hit.
        if (d > 0 && hit && (!filter || filter(hit)))
        {
            best = hit;
            bestDistance = d;
            CBaseObject* clip = hit->GetViewClippingObject();
            bestSize = SmallestExtent(clip ? clip : hit);
        }
    }
    SearchObjects(ray, maxDistance, filter, best, bestDistance, bestSize);
    if (EngineGlobals::WillGenerateReport())
        EngineGlobals::GetReport()->SetValue("picking", bestDistance);
    if (out)
        *out = best;
}

void CSceneObject::MousePick(int x, int y, CBaseObject** out, float maxDistance,
                             const PickFilter& filter)
{
    Ray ray;
    if (!GetMouseRay(x, y, ray))
    {
        if (out)
            *out = nullptr;
        return;
    }
    PickObject(ray, out, maxDistance, filter);
}

// Unknown names, the empty one included, give a null filter, which the pick methods take as
// "accept everything".
CSceneObject::PickFilter CSceneObject::GetPickFilter(const std::string& name)
{
    if (name == "global")
        return [](CBaseObject* o) { return o->IsGlobal(); };
    if (name == "mesh" || name == "cmesh")
        return [](CBaseObject* o)
        { return o->GetType() == TYPE_MESH || o->GetType() == TYPE_MESH_PHYSICS; };
    if (name == "biped")
        return [](CBaseObject* o)
        { return o->GetType() == TYPE_BIPED || o->GetType() == TYPE_RPG_CHARACTER; };
    // Captures this and reads m_currentPlayer at each call, so the filter follows later player
    // changes but must not outlive the scene.
    if (name == "notplayer")
        return [this](CBaseObject* o) { return o != m_currentPlayer; };
    if (name == "light")
        return [](CBaseObject* o) { return o->GetType() == TYPE_LIGHT; };
    if (name == "anyobject")
        return [](CBaseObject* o) { return o->GetType() != TYPE_LIGHT; };
    return nullptr;
}

} // namespace VornEngine
