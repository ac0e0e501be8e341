/*
 * Turns a matrix into eight corners and six inward planes, then tests boxes, spheres and moving
 * spheres against them. SetFromMatrix writes the corners, planes and sign flags together, and the
 * tests read those planes, so it has to run first. The swept test works out candidate times plane
 * by plane and passes each to TestSphere.
 */
#include "platform/math/ShapeFrustum.h"

#include "platform/math/Matrix4.h"

namespace VornEngine
{

namespace
{
CShapePlane PlaneThrough(const Vector3& p, const Vector3& q, const Vector3& r)
{
    const Vector3 n = Vector3::Normalize(Vector3::Cross(q - p, r - p));
    return CShapePlane(n.x, n.y, n.z, -Vector3::Dot(n, p));
}
} // namespace

void CShapeFrustum::SetFromMatrix(const Matrix4& matrix)
{
    Matrix4 inverse;
    // Without an inverse, the identity puts the corners on the clip box itself, so the planes are
    // still well formed.
    if (!Matrix4::Inverse(matrix, inverse))
        inverse = Matrix4::Identity();
    for (int i = 0; i < 8; ++i)
    {
        const Vector3 clip((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : 0.0f);
        corners[i] = Vector3::TransformCoord(clip, inverse);
    }
    // Corner order decides which side a normal points to. In clip space the near row 0, 1, 2 gives
    // (2, 0, 0) x (0, 2, 0) = (0, 0, 4), towards larger z and so into the volume.
    static const int kCorners[6][3] = {{0, 1, 2}, {2, 6, 4}, {7, 3, 5},
                                       {1, 0, 4}, {2, 3, 6}, {6, 7, 5}};
    for (int i = 0; i < 6; ++i)
    {
        const int* c = kCorners[i];
        planes[i] = PlaneThrough(corners[c[0]], corners[c[1]], corners[c[2]]);
        signFlags[i] =
            (planes[i].a < 0 ? 1 : 0) | (planes[i].b < 0 ? 2 : 0) | (planes[i].c < 0 ? 4 : 0);
    }
}

int CShapeFrustum::TestBox(const CShapeAABB& box) const
{
    const Vector3 lo = box.GetMin(), hi = box.GetMax();
    bool crossing = false;
    for (int i = 0; i < 6; ++i)
    {
        const int f = signFlags[i];
        // The box corner furthest along the normal: lo.x when a < 0, otherwise hi.x. If even this
        // one is behind the plane, the whole box is.
        const Vector3 farCorner((f & 1) ? lo.x : hi.x, (f & 2) ? lo.y : hi.y,
                                (f & 4) ? lo.z : hi.z);
        if (planes[i].Distance(farCorner) < 0)
            return BOX_OUTSIDE;
        const Vector3 nearCorner((f & 1) ? hi.x : lo.x, (f & 2) ? hi.y : lo.y,
                                 (f & 4) ? hi.z : lo.z);
        if (planes[i].Distance(nearCorner) < 0)
            crossing = true;
    }
    return crossing ? BOX_INTERSECTS : BOX_INSIDE;
}

bool CShapeFrustum::TestSphere(const CShapeSphere& sphere) const
{
    for (const CShapePlane& plane : planes)
        if (plane.Distance(sphere.center) + sphere.radius < 0)
            return false;
    return true;
}

bool CShapeFrustum::TestSweptSphere(const CShapeSphere& sphere, const Vector3& direction) const
{
    // The sweep starts where the sphere stands: an overlap there counts whatever the times
    // below find.
    if (TestSphere(sphere))
        return true;
    float times[12];
    int count = 0;
    const float r = sphere.radius;
    for (const CShapePlane& plane : planes)
    {
        const float s = plane.Distance(sphere.center);
        const float k = Plane::DotNormal(plane, direction);
        float low, high;
        if (k != 0)
        {
            // Times at which the distance s + t * k equals r and -r: s = 5, r = 1, k = -2 gives 2
            // and 3.
            const float t1 = (r - s) / k, t2 = (-s - r) / k;
            low = t1 < t2 ? t1 : t2;
            high = t1 < t2 ? t2 : t1;
        }
        else if (s <= r)
        {
            low = 0;
            high = 1e32f;
        }
        else
            continue;
        if (low >= 0)
            times[count++] = low;
        if (high >= 0)
            times[count++] = high;
    }
    // At a touching time the distance sits right on TestSphere's limit, so the radius grows by a
    // tenth to absorb rounding.
    for (int i = 0; i < count; ++i)
        if (TestSphere(CShapeSphere(sphere.center + direction * times[i], 1.1f * r)))
            return true;
    return false;
}

} // namespace VornEngine
