/*
 * Decides which object a pick ray selects: IntersectPickBox gives the distance to one object's
 * box, and OfferPickHit weighs a hit against the best so far, which the caller carries from hit to
 * hit.
 */
#include "scene/root/PickRules.h"

#include "platform/math/Shapes.h"
#include "scene/objects/BaseObject.h"

#include <cmath>

namespace VornEngine
{

float IntersectPickBox(const Ray& ray, CBaseObject* object)
{
    CShapeOBB box;
    object->GetOBB(box);
    Matrix4 world = box.rotation.ToMatrix4();
    world.SetTranslation(box.center);
    CShapeAABB local;
    local.extents = box.extents;
    const CShapeRay::Hit hit = CShapeRay(ray).IntersectAABB(local, &world);
    return hit.hit ? hit.distance : -1.0f;
}

bool OfferPickHit(PickBest& best, bool bestIsShape, CBaseObject* object, float t, float s)
{
    if (!best.object)
    {
        best = {object, t, s};
        return true;
    }
    if (best.object->GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER &&
        object->GetMyType() < CBaseObject::CATEGORY_FIRST_CHARACTER)
    {
        // With radius 1 and the character at 10, a prop at 9.5 loses; a character nearer than 4
        // keeps its place at any gap.
        const float r = best.object->GetPhysicsRadius();
        if (r > std::fabs(best.distance - t) || best.distance < 4 * r)
            return false;
    }
    // A best of size 1 at 10 survives a hit of size 3 at 9, since the gap of 1 is within 6; at 3
    // the gap is 7 and the hit wins.
    const bool replace = t >= best.distance
                             ? !bestIsShape && best.size > s && t - best.distance <= 2 * best.size
                             : !(best.size < s && best.distance - t <= 2 * s);
    if (replace)
        best = {object, t, s};
    return replace;
}

} // namespace VornEngine
