/*
 * Builds bounding spheres and planes from points and intersects rays with planes and boxes. The
 * ray tests solve origin + direction * t, so a distance counts in lengths of the direction and
 * equals world units when that is normalised. IntersectPlane and IntersectBox write their outputs
 * on a hit and leave them alone on a miss, while IntersectAABB returns a Hit by value.
 */
#include "platform/math/Shapes.h"

#include "platform/math/GeometryHelpers.h"
#include "platform/math/Matrix4.h"

#include <cmath>

namespace VornEngine
{

// One pass, so the result depends on the order of the points and need not be the smallest sphere.
// With no points the sphere keeps its old values.
CShapeSphere& CShapeSphere::SetFromPoints(int count, const Vector3* points)
{
    if (count <= 0)
        return *this;
    center = points[0];
    radius = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3 diff = points[i] - center;
        const float d2 = diff.LengthSq();
        if (radius * radius < d2)
        {
            const float d = std::sqrt(d2);
            // The new sphere spans from the old far side to the point. Radius 1 at x = 0 and a
            // point at x = 3 give radius 2 and centre x = 1, covering -1 to 3. The division is
            // defined because d exceeds the old radius and so is above 0.
            const float grown = (radius + d) * 0.5f;
            center += diff * ((grown - radius) / d);
            radius = grown;
        }
    }
    return *this;
}

void CShapePlane::SetFromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const Vector3 u = Vector3::Normalize(p2 - p1);
    const Vector3 w = Vector3::Normalize(p3 - p1);
    const Vector3 n = Vector3::Normalize(Vector3::Cross(u, w));
    a = n.x;
    b = n.y;
    c = n.z;
    d = -Vector3::Dot(n, p1);
}

int CShapeRay::IntersectPlane(const Plane& plane, Vector3& point, float* distance) const
{
    const float k = static_cast<float>(Plane::DotNormal(plane, direction));
    if (k == 0)
        return PLANE_PARALLEL;
    if (k > 0)
        return PLANE_FACES_AWAY;
    // Here k < 0, so an origin in front of the plane gives a positive t: height 5 and k = -2 give
    // 2.5.
    const float t = -Plane::DotCoord(plane, origin) / k;
    if (t < 0)
        return PLANE_BEHIND;
    point = origin + direction * t;
    if (distance)
        *distance = t;
    return PLANE_HIT;
}

bool CShapeRay::IntersectBox(const CShapeBox& box, Vector3* point, float& distance) const
{
    const float o[3] = {origin.x, origin.y, origin.z};
    const float dir[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    float tmin = -1e9f, tmax = 1e9f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this slab has no crossing times. It misses unless the origin already
        // lies between the two sides, borders included.
        if (dir[axis] == 0)
        {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
        }
        else
        {
            const float inv = 1.0f / dir[axis];
            float t1 = (lo[axis] - o[axis]) * inv;
            float t2 = (hi[axis] - o[axis]) * inv;
            if (t1 > t2)
                std::swap(t1, t2);
            tmin = std::fmax(tmin, t1);
            tmax = std::fmin(tmax, t2);
        }
        // The ray is inside the box while it is inside all three slabs at once. An empty overlap
        // is a miss, and tmax < 0 puts the box behind the origin.
        if (tmin > tmax || tmax < 0)
            return false;
    }
    if (point)
        *point = origin + direction * tmin;
    distance = tmin;
    return true;
}

CShapeRay::Hit CShapeRay::IntersectAABB(const CShapeAABB& box, const Matrix4* world) const
{
    Vector3 o = origin, dir = direction;
    if (world)
    {
        dir = Matrix3x3::FromMatrix4(*world).TransformVector(direction);
        Matrix4 inverse;
        InvertRigidMatrix(inverse, *world);
        o = Vector3::TransformCoord(origin, inverse);
    }
    const Vector3 lo = box.GetMin(), hi = box.GetMax();
    const float ov[3] = {o.x, o.y, o.z}, dv[3] = {dir.x, dir.y, dir.z};
    const float lov[3] = {lo.x, lo.y, lo.z}, hiv[3] = {hi.x, hi.y, hi.z};
    if (ov[0] > lov[0] && ov[0] < hiv[0] && ov[1] > lov[1] && ov[1] < hiv[1] && ov[2] > lov[2] &&
        ov[2] < hiv[2])
        return {true, 0};
    Hit best;
    for (int face = 0; face < 6; ++face)
    {
        // Faces pair up by axis, minimum first: face 3 is axis 1, maximum side.
        const int axis = face / 2;
        const bool maxFace = (face & 1) != 0;
        const float plane = maxFace ? hiv[axis] : lov[axis];
        // A face counts when the origin is strictly on its outer side and the ray moves towards
        // it. This also keeps a zero dv[axis] out of the division below.
        const bool towards =
            maxFace ? (ov[axis] > plane && dv[axis] < 0) : (ov[axis] < plane && dv[axis] > 0);
        if (!towards)
            continue;
        const float t = (plane - ov[axis]) / dv[axis];
        if (!(t > 0))
            continue;
        bool within = true;
        for (int other = 0; other < 3 && within; ++other)
        {
            if (other == axis)
                continue;
            const float p = ov[other] + t * dv[other];
            within = p >= lov[other] && p <= hiv[other];
        }
        // The nearest face wins, and on equal distances the earlier one stays.
        if (within && (!best.hit || t < best.distance))
            best = {true, t};
    }
    return best;
}

} // namespace VornEngine
