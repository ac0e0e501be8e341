/*
 * Moves a ray by a matrix and tests it against triangles, boxes and spheres. The direction is
 * never normalised here, so distances are multiples of its length and the sphere test divides that
 * length out. Everything behind the origin counts as a miss.
 */
#include "platform/math/Ray.h"

#include <cmath>
#include <utility>

#include "platform/math/Matrix4.h"

namespace VornEngine
{

Ray Ray::Transformed(const Matrix4& m) const
{
    return {Vector3::TransformCoord(origin, m), Vector3::TransformNormal(direction, m)};
}

bool Ray::IntersectTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                            float& distance, float* u, float* v) const
{
    // Moller-Trumbore, both faces.
    const Vector3 edge1 = p1 - p0;
    const Vector3 edge2 = p2 - p0;
    const Vector3 p = Vector3::Cross(direction, edge2);
    const float det = Vector3::Dot(edge1, p);
    // det is near 0 when the ray runs parallel to the triangle or the triangle has no area; taking
    // the absolute value lets both faces through.
    if (std::fabs(det) < 1e-12f)
        return false;
    const float invDet = 1.0f / det;
    const Vector3 t = origin - p0;
    const float bu = Vector3::Dot(t, p) * invDet;
    if (bu < 0.0f || bu > 1.0f)
        return false;
    const Vector3 q = Vector3::Cross(t, edge1);
    const float bv = Vector3::Dot(direction, q) * invDet;
    if (bv < 0.0f || bu + bv > 1.0f)
        return false;
    const float dist = Vector3::Dot(edge2, q) * invDet;
    if (dist < 0.0f)
        return false;
    // Outputs are written only once every test has passed, so a miss leaves the caller's values
    // alone.
    distance = dist;
    if (u != nullptr)
        *u = bu;
    if (v != nullptr)
        *v = bv;
    return true;
}

bool Ray::HitsBox(const Vector3& minCorner, const Vector3& maxCorner) const
{
    // Starting at 0 cuts off the part behind the origin and lets an origin inside the box count as
    // a hit.
    float tMin = 0.0f;
    float tMax = INFINITY;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {minCorner.x, minCorner.y, minCorner.z};
    const float hi[3] = {maxCorner.x, maxCorner.y, maxCorner.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of faces can only hit if it starts between them; dividing
        // could give 0 / 0.
        if (d[axis] == 0.0f)
        {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
            continue;
        }
        // With origin 0, direction 2 and a box from 4 to 6, the ray is between the faces for t
        // from 2 to 3. The box is hit if the ranges of all axes overlap.
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        tMin = std::fmax(tMin, t1);
        tMax = std::fmin(tMax, t2);
        if (tMin > tMax)
            return false;
    }
    return true;
}

bool Ray::HitsSphere(const Vector3& center, float radius) const
{
    const Vector3 toCenter = center - origin;
    const float r2 = radius * radius;
    if (toCenter.LengthSq() <= r2)
        return true;
    const float a = direction.LengthSq();
    if (a == 0.0f)
        return false;
    const float along = Vector3::Dot(toCenter, direction);
    // The origin is already known to be outside, so a ray heading away from the centre cannot
    // reach the sphere.
    if (along < 0.0f)
        return false;
    // Squared distance from the centre to the closest point of the line.
    const float closest = toCenter.LengthSq() - along * along / a;
    return closest <= r2;
}

} // namespace VornEngine
