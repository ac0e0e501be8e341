/*
 * Builds planes from points, rescales them, moves them by a matrix and cuts them with a line.
 * Coefficients count as a row vector, so moving a plane takes the transposed inverse of the
 * matrix.
 */
#include "platform/math/Plane.h"

#include <cmath>

#include "platform/math/Matrix4.h"

namespace VornEngine
{

Plane Plane::FromPointNormal(const Vector3& point, const Vector3& normal)
{
    return {normal.x, normal.y, normal.z, -Vector3::Dot(point, normal)};
}

Plane Plane::FromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const Vector3 n = Vector3::Cross(p2 - p1, p3 - p1).Normalized();
    return FromPointNormal(p1, n);
}

Plane Plane::Normalize(const Plane& p)
{
    const float length = p.Normal().Length();
    if (length <= 0.0f)
        return Plane();
    const float s = 1.0f / length;
    return {p.a * s, p.b * s, p.c * s, p.d * s};
}

Plane Plane::Transform(const Plane& p, const Matrix4& m)
{
    const Vector4 v = Vector4::Transform(Vector4(p.a, p.b, p.c, p.d), m);
    return {v.x, v.y, v.z, v.w};
}

Plane Plane::TransformedBy(const Matrix4& matrix) const
{
    Matrix4 inverse;
    // A singular matrix has no inverse, so the plane comes back unmoved.
    if (!Matrix4::Inverse(matrix, inverse))
        return *this;
    return Transform(*this, Matrix4::Transpose(inverse));
}

bool Plane::IntersectLine(const Plane& p, const Vector3& p1, const Vector3& p2, Vector3& out)
{
    const Vector3 direction = p2 - p1;
    const float denominator = DotNormal(p, direction);
    if (denominator == 0.0f)
        return false;
    // Solves DotCoord(p, p1 + direction * t) = 0. For plane (0, 1, 0, -2), p1.y = 0 and p2.y = 6,
    // t = 2 / 6 and out.y = 2. t may fall outside 0..1.
    const float t = -DotCoord(p, p1) / denominator;
    out = p1 + direction * t;
    return true;
}

} // namespace VornEngine
