/*
 * Casts a fan of rays around a direction to find obstacles, and compares two such fans to
 * recognise a corner. ProbeObstacles fills a record with the hits, the nearest one and a count of
 * surface changes. IsCorner pairs the rays of two records by index.
 */
#include "characters/biped/BipedProbe.h"

#include "characters/physics/PhysicsWorld.h"

#include <cmath>

namespace VornEngine
{

void ProbeObstacles(CPhysicsWorld* world, ProbeRecord& record, const Vector3& origin,
                    const Vector3& direction, float range, int count, float threshold)
{
    if (count > ProbeRecord::kMaxRays)
        return;
    record = ProbeRecord();
    record.origin = origin;
    record.range = range;
    if (count <= 0)
        return;
    // For 5 rays the step is 30 degrees and half is 2, so the turns run from -60 to 60 with ray 2
    // straight ahead.
    const float step = 3.14159265f / static_cast<float>(count + 1);
    const int half = (count - 1) / 2;
    float nearestDistance = range;
    const Vector3* previousNormal = nullptr;
    for (int i = 0; i < count; ++i)
    {
        ProbeRecord::Ray& ray = record.rays[i];
        // The direction turned about Y (as Matrix4::RotationY turns it).
        const float turn = static_cast<float>(i - half) * step;
        const float c = std::cos(turn), s = std::sin(turn);
        ray.direction = Vector3(direction.x * c + direction.z * s, direction.y,
                                direction.z * c - direction.x * s);
        IScenePhysics::RayHit hit;
        if (!world || !world->RaycastClosest(origin, ray.direction, range, hit) ||
            hit.distance > range)
            continue;
        ray.hit = true;
        ray.normal = hit.normal;
        ray.impact = hit.point;
        ray.distance = hit.distance;
        record.normalSum += hit.normal;
        if (hit.distance <= nearestDistance)
        {
            nearestDistance = hit.distance;
            record.nearest = i;
        }
        // Counts runs of similar normals, not rays: each hit is compared with the last ray that
        // hit, so a flat wall gives 1.
        if (!previousNormal)
            record.hitCount = 1;
        else if ((hit.normal - *previousNormal).LengthSq() > threshold)
            ++record.hitCount;
        else if (record.hitCount == 0)
            record.hitCount = 1;
        previousNormal = &ray.normal;
    }
}

bool IsCorner(const ProbeRecord& later, const ProbeRecord& first, float threshold)
{
    Vector3 previous;
    bool havePrevious = false;
    for (int i = 0; i < ProbeRecord::kMaxRays; ++i)
    {
        if (!later.rays[i].hit || !first.rays[i].hit)
            continue;
        const Vector3 v = Vector3::Normalize(later.rays[i].impact - first.rays[i].impact);
        // Needs two successive usable rays whose impacts moved in different directions and in one
        // turning sense: (1, 0, 0) then (0, 0, -1) can pass, while (0, 0, 1) fails.
        if (havePrevious && previous.LengthSq() > 0 && v.LengthSq() > 0 &&
            (previous - v).LengthSq() >= threshold && v.x * previous.z - previous.x * v.z >= 0)
            return true;
        previous = v;
        havePrevious = true;
    }
    return false;
}

} // namespace VornEngine
