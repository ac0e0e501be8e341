/*
 * Grows, combines and moves boxes held as centre and half extents, and finds where a ray meets
 * their faces. Growing goes through the corners: Extend rebuilds them, widens them and hands them
 * to SetMinMax. The bulk setters start from their first element, so the box's earlier contents
 * have no influence, and a count of zero or less leaves the box unchanged.
 */
#include "platform/math/ShapeAABB.h"

#include "platform/math/Matrix4.h"
#include "platform/math/Plane.h"

#include <cfloat>
#include <cmath>

namespace VornEngine
{

void CShapeAABB::SetMinMax(const Vector3& minCorner, const Vector3& maxCorner)
{
    center = (minCorner + maxCorner) * 0.5f;
    extents = (maxCorner - minCorner) * 0.5f;
}

void CShapeAABB::Extend(const Vector3& point)
{
    SetMinMax(Vector3::Minimize(GetMin(), point), Vector3::Maximize(GetMax(), point));
}

void CShapeAABB::SetFromPoints(const Vector3* points, int count)
{
    if (count <= 0)
        return;
    center = points[0];
    extents = Vector3();
    for (int i = 1; i < count; ++i)
        Extend(points[i]);
}

void CShapeAABB::ExtendByAABBs(const CShapeAABB* boxes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Extend(boxes[i].GetMax());
        Extend(boxes[i].GetMin());
    }
}

void CShapeAABB::SetFromAABBs(const CShapeAABB* boxes, int count)
{
    if (count <= 0)
        return;
    SetMinMax(boxes[0].GetMin(), boxes[0].GetMax());
    ExtendByAABBs(boxes + 1, count - 1);
}

float CShapeAABB::GetRadius() const
{
    return std::fmax(extents.x, std::fmax(extents.y, extents.z));
}

void CShapeAABB::Transform(const Matrix4& m, CShapeAABB& out) const
{
    const Vector3 e = extents;
    const Vector3 c = Vector3::TransformCoord(center, m);
    Vector3 r;
    float* outExtent[3] = {&r.x, &r.y, &r.z};
    // Absolute values add up how far each local axis reaches along the output axis, which bounds
    // all eight corners. Extents (1, 1, 0) turned 45 degrees about z give about 1.414 on x and y.
    for (int k = 0; k < 3; ++k)
        *outExtent[k] =
            std::fabs(m.m[0][k]) * e.x + std::fabs(m.m[1][k]) * e.y + std::fabs(m.m[2][k]) * e.z;
    out.center = c;
    out.extents = r;
}

namespace
{
bool IsZeroOrDenormal(float v)
{
    return std::fabs(v) < FLT_MIN;
}
} // namespace

bool CShapeAABB::IntersectRay(float& distance, const Vector3& origin,
                              const Vector3& direction) const
{
    const Vector3 lo = GetMin(), hi = GetMax();
    // Normals point inwards, so DotCoord is positive for a point inside and gives its depth behind
    // that face.
    const Plane faces[6] = {{1, 0, 0, -lo.x}, {-1, 0, 0, hi.x}, {0, 1, 0, -lo.y},
                            {0, -1, 0, hi.y}, {0, 0, 1, -lo.z}, {0, 0, -1, hi.z}};
    distance = 0;
    for (int i = 0; i < 6; ++i)
    {
        const float s = Plane::DotCoord(faces[i], origin);
        if (IsZeroOrDenormal(s))
            return true;
        const float k = Plane::DotNormal(faces[i], direction);
        if (IsZeroOrDenormal(k))
            continue;
        const float t = -s / k;
        // Written before the hit is confirmed, so distance has meaning only when the result is
        // true.
        distance = t;
        // From x = 1 in a box spanning 0..4, direction +x gives t = -1 for the first face, which
        // is skipped, and t = 3 for the second.
        if (t < 0)
            continue;
        const Vector3 p = origin + direction * t;
        bool inside = true;
        for (int j = 0; j < 6 && inside; ++j)
            if (j != i && Plane::DotCoord(faces[j], p) + 0.00015f < 0)
                inside = false;
        if (inside)
            return true;
    }
    return false;
}

} // namespace VornEngine
