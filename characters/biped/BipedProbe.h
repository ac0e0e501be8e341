#pragma once

// Horizontal obstacle probes of the movement step: a fan of up to three rays into the physics
// world, the walls they hit and whether a later probe meets a corner.

#include "platform/math/Vector.h"

namespace VornEngine
{

class CPhysicsWorld;

struct ProbeRecord
{
    struct Ray
    {
        Vector3 direction;
        Vector3 normal;
        Vector3 impact;
        float distance = 0;
        bool hit = false;
    };
    static constexpr int kMaxRays = 3;

    Vector3 origin;
    Ray rays[kMaxRays];
    Vector3 normalSum;
    float range = 0;
    // Distinct wall orientations hit.
    int hitCount = 0;
    // The nearest hit ray, -1 for none.
    int nearest = -1;
};

// Casts count rays (at most three) from origin over range, fanned about Y round direction by
// pi / (count + 1). A count above three leaves the record untouched. Without a world nothing
// is hit.
void ProbeObstacles(CPhysicsWorld* world, ProbeRecord& record, const Vector3& origin,
                    const Vector3& direction, float range, int count, float threshold);

// Whether the rays that hit in both probes moved along two clearly different walls turning
// one way (a corner).
bool IsCorner(const ProbeRecord& later, const ProbeRecord& first, float threshold);

} // namespace VornEngine
