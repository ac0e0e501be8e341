/*
 * Gathers box corners, moves them through a transform and measures them in the light's view space.
 * With boxes to fit, both public fits end in FitPoints, which sets the view, the half angles and
 * the depth range; they differ in where the look direction comes from.
 */
#include "scene/shadow/LightFrustum.h"

#include "platform/math/Shapes.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

void AppendBoxCorners(const CShapeAABB& box, std::vector<Vector3>& out)
{
    const Vector3 lo = box.GetMin(), hi = box.GetMax();
    for (int i = 0; i < 8; ++i)
        out.emplace_back((i & 1) ? lo.x : hi.x, (i & 2) ? lo.y : hi.y, (i & 4) ? lo.z : hi.z);
}

void CLightFrustum::FitPoints(const std::vector<Vector3>& points, const Vector3& eyePosition,
                              const Vector3& lookDirection)
{
    eye = eyePosition;
    direction = lookDirection.Normalized();
    view = Matrix4::LookAtLH(eye, eye + direction, LightUpFor(direction));
    nearPlane = 1e32f;
    farPlane = 0;
    float tx = 0, ty = 0;
    for (const Vector3& p : points)
    {
        const Vector3 v = Vector3::TransformCoord(p, view);
        const float z = v.z;
        // A corner level with the eye has no finite slope, so it is left out of the angles but
        // still counts for the depth range. A corner at (3, 1, 6) in view space gives slopes 0.5
        // and about 0.167, so ax is at least atan(0.5).
        if (z != 0)
        {
            tx = std::max(tx, std::fabs(v.x / z));
            ty = std::max(ty, std::fabs(v.y / z));
        }
        nearPlane = std::min(nearPlane, z);
        farPlane = std::max(farPlane, z);
    }
    ax = std::atan(tx);
    ay = std::atan(ty);
}

void CLightFrustum::FitAlongDirection(const CShapeAABB* boxes, int count, const Matrix4& transform,
                                      const Vector3& eyePosition, const Vector3& lookDirection)
{
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
        AppendBoxCorners(boxes[i], points);
    for (Vector3& p : points)
        p = Vector3::TransformCoord(p, transform);
    FitPoints(points, eyePosition, lookDirection);
}

void CLightFrustum::FitToBoxes(const CShapeAABB* boxes, int count, const Matrix4& transform,
                               const Vector3& eyePosition)
{
    // The eye and both depth planes keep their earlier values here, since FitPoints is not
    // reached.
    if (count <= 0)
    {
        ax = ay = 0;
        direction = Vector3(0, 0, -1);
        view = Matrix4::Identity();
        return;
    }
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
        AppendBoxCorners(boxes[i], points);
    for (Vector3& p : points)
        p = Vector3::TransformCoord(p, transform);
    CShapeSphere sphere;
    sphere.SetFromPoints(int(points.size()), points.data());
    FitPoints(points, eyePosition, sphere.center - eyePosition);
}

} // namespace VornEngine
