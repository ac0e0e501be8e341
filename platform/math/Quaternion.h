#pragma once

#include <type_traits>

#include "platform/math/Vector.h"

// Rotation quaternions with the device library's conventions: Multiply(a, b) rotates by a and
// then by b, and the matrix of a quaternion is the row-vector rotation matrix.
namespace VornEngine
{

struct Matrix4;

struct Quaternion
{
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Quaternion operator+(const Quaternion& q) const
    {
        return {x + q.x, y + q.y, z + q.z, w + q.w};
    }
    constexpr Quaternion operator-(const Quaternion& q) const
    {
        return {x - q.x, y - q.y, z - q.z, w - q.w};
    }
    constexpr Quaternion operator-() const { return {-x, -y, -z, -w}; }
    constexpr Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion operator*(const Quaternion& q) const { return Multiply(*this, q); }
    constexpr bool operator==(const Quaternion& q) const
    {
        return x == q.x && y == q.y && z == q.z && w == q.w;
    }
    constexpr bool operator!=(const Quaternion& q) const { return !(*this == q); }

    float Length() const;
    constexpr float LengthSq() const { return x * x + y * y + z * z + w * w; }

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Multiply(const Quaternion& a, const Quaternion& b);
    // A zero quaternion normalises to zero.
    static Quaternion Normalize(const Quaternion& q);
    static constexpr Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion RotationAxis(const Vector3& axis, float angle);
    static Quaternion RotationYawPitchRoll(float yaw, float pitch, float roll);
    // The rotation of a matrix's upper 3x3 block (it must be a pure rotation).
    static Quaternion RotationMatrix(const Matrix4& m);
    static void ToAxisAngle(const Quaternion& q, Vector3& axis, float& angle);
    // Logarithm and exponential of unit quaternions (w = 0 in the logarithm).
    static Quaternion Ln(const Quaternion& q);
    static Quaternion Exp(const Quaternion& q);
    // Along the shorter arc; not normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical quadrangle interpolation from q1 to c with control points a and b.
    static Quaternion Squad(const Quaternion& q1, const Quaternion& a, const Quaternion& b,
                            const Quaternion& c, float t);
    // The control points of Squad for the segment q1..q2 with neighbours q0 and q3.
    static void SquadSetup(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2,
                           const Quaternion& q3, Quaternion& outA, Quaternion& outB,
                           Quaternion& outC);
};

static_assert(sizeof(Quaternion) == 16 && std::is_trivially_copyable_v<Quaternion>);

} // namespace VornEngine
