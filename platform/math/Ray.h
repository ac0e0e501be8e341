#pragma once

#include "platform/math/Vector.h"

namespace VornEngine
{

struct Matrix4;

// A ray from an origin along a direction; the direction is used as given (not normalised), so
// distances come in units of its length.
struct Ray
{
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    constexpr Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d) {}

    constexpr Vector3 PointAt(float t) const { return origin + direction * t; }
    // Origin as a point and direction as a direction through the matrix.
    Ray Transformed(const Matrix4& m) const;

    // Two-sided triangle test. On a hit, distance >= 0 and the hit point is
    // p0 + u (p1 - p0) + v (p2 - p0).
    bool IntersectTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, float& distance,
                           float* u = nullptr, float* v = nullptr) const;
    // Whether the ray (t >= 0) meets the box or the sphere; an origin inside counts.
    bool HitsBox(const Vector3& minCorner, const Vector3& maxCorner) const;
    bool HitsSphere(const Vector3& center, float radius) const;
};

} // namespace VornEngine
