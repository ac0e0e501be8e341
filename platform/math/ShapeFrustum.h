#pragma once

#include "platform/math/Shapes.h"

namespace VornEngine
{

struct Matrix4;

// The six-plane view volume of a view-projection matrix (world space) or of a projection
// alone (view space). Normals point inwards: a point is inside a plane at distance >= 0.
struct CShapeFrustum
{
    enum PlaneIndex
    {
        PLANE_NEAR,
        PLANE_LEFT,
        PLANE_RIGHT,
        PLANE_BOTTOM,
        PLANE_TOP,
        PLANE_FAR
    };
    enum BoxResult
    {
        BOX_OUTSIDE = 0,
        BOX_INSIDE = 1,
        BOX_INTERSECTS = 2
    };

    // Corner i: clip x = +1 when bit 0 is set, y = +1 when bit 1 is set, z = 1 when bit 2 is.
    Vector3 corners[8];
    CShapePlane planes[6];
    // Per plane: bit 0 when a < 0, bit 1 when b < 0, bit 2 when c < 0.
    int signFlags[6] = {};

    CShapeFrustum() = default;
    explicit CShapeFrustum(const Matrix4& matrix) { SetFromMatrix(matrix); }
    void SetFromMatrix(const Matrix4& matrix);

    int TestBox(const CShapeAABB& box) const;
    // False only when the sphere lies wholly outside some plane.
    bool TestSphere(const CShapeSphere& sphere) const;
    // Whether the sphere, moved along the direction, ever overlaps the frustum.
    bool TestSweptSphere(const CShapeSphere& sphere, const Vector3& direction) const;
};

} // namespace VornEngine
