#pragma once

#include <type_traits>

#include "platform/math/Vector.h"

// The plane a*x + b*y + c*z + d = 0; a point's signed distance is positive on the normal's side.
namespace VornEngine
{

struct Matrix4;

struct Plane
{
    float a = 0, b = 0, c = 0, d = 0;

    constexpr Plane() = default;
    constexpr Plane(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}

    constexpr Vector3 Normal() const { return {a, b, c}; }
    constexpr bool operator==(const Plane& p) const
    {
        return a == p.a && b == p.b && c == p.c && d == p.d;
    }

    // a*x + b*y + c*z + d*w; the signed distance of a point; the dot with a direction.
    static constexpr float Dot(const Plane& p, const Vector4& v)
    {
        return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w;
    }
    static constexpr float DotCoord(const Plane& p, const Vector3& v)
    {
        return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
    }
    static constexpr float DotNormal(const Plane& p, const Vector3& v)
    {
        return p.a * v.x + p.b * v.y + p.c * v.z;
    }

    static Plane FromPointNormal(const Vector3& point, const Vector3& normal);
    // Normal = normalise((p2 - p1) x (p3 - p1)): clockwise points face the viewer (left-handed).
    static Plane FromPoints(const Vector3& p1, const Vector3& p2, const Vector3& p3);
    // Scales so that the normal has length 1; a zero normal gives the zero plane.
    static Plane Normalize(const Plane& p);
    // The plane as a row vector times m. To move a plane by a matrix M, pass the transpose of
    // M's inverse (TransformedBy does that).
    static Plane Transform(const Plane& p, const Matrix4& m);
    Plane TransformedBy(const Matrix4& matrix) const;
    // Where the line through p1 and p2 meets the plane; false when it is parallel.
    static bool IntersectLine(const Plane& p, const Vector3& p1, const Vector3& p2, Vector3& out);
};

static_assert(sizeof(Plane) == 16 && std::is_trivially_copyable_v<Plane>);

} // namespace VornEngine
