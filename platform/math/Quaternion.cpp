/*
 * Builds, combines and interpolates rotation quaternions, and converts them from matrices and to
 * axis and angle. Multiply fixes the order in which rotations combine, and the yaw-pitch-roll
 * builder and the spline setup both rest on it. SquadSetup turns four keys into control points
 * through Inverse, Ln and Exp, and Squad then blends them with three Slerp calls.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Matrix4.h"

namespace VornEngine
{

float Quaternion::Length() const
{
    return std::sqrt(LengthSq());
}

Quaternion Quaternion::Multiply(const Quaternion& a, const Quaternion& b)
{
    // The Hamilton product b * a: a's rotation comes first.
    return {b.w * a.x + a.w * b.x + (b.y * a.z - b.z * a.y),
            b.w * a.y + a.w * b.y + (b.z * a.x - b.x * a.z),
            b.w * a.z + a.w * b.z + (b.x * a.y - b.y * a.x),
            a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z)};
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float length = q.Length();
    if (length <= 0.0f)
        return {0, 0, 0, 0};
    return q * (1.0f / length);
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    const float n = q.LengthSq();
    if (n <= 0.0f)
        return {0, 0, 0, 0};
    // Dividing by the squared length makes this the true inverse for non-unit quaternions too; for
    // a unit one it equals the conjugate.
    return Conjugate(q) * (1.0f / n);
}

Quaternion Quaternion::RotationAxis(const Vector3& axis, float angle)
{
    const Vector3 v = axis.Normalized();
    // A quaternion stores half the angle: a turn of pi about y gives s = 1 and w = 0, so (0, 1, 0,
    // 0).
    const float s = std::sin(angle * 0.5f);
    return {v.x * s, v.y * s, v.z * s, std::cos(angle * 0.5f)};
}

Quaternion Quaternion::RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const Quaternion r = RotationAxis({0, 0, 1}, roll);
    const Quaternion p = RotationAxis({1, 0, 0}, pitch);
    const Quaternion y = RotationAxis({0, 1, 0}, yaw);
    return Multiply(Multiply(r, p), y);
}

Quaternion Quaternion::RotationMatrix(const Matrix4& a)
{
    const auto& m = a.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // For a rotation matrix the trace is 4w² - 1. Each branch takes the root of a component that
    // is not small, so dividing by s stays accurate. The identity has trace 3, s = 4, w = 1; a
    // half turn about x has trace -1 and goes to the next branch, where s = 4 and x = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        q.w = 0.25f * s;
        q.x = (m[1][2] - m[2][1]) / s;
        q.y = (m[2][0] - m[0][2]) / s;
        q.z = (m[0][1] - m[1][0]) / s;
    }
    else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2])
    {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f; // 4x
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
        q.w = (m[1][2] - m[2][1]) / s;
    }
    else if (m[1][1] >= m[2][2])
    {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f; // 4y
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
        q.w = (m[2][0] - m[0][2]) / s;
    }
    else
    {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f; // 4z
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
        q.w = (m[0][1] - m[1][0]) / s;
    }
    return q;
}

void Quaternion::ToAxisAngle(const Quaternion& q, Vector3& axis, float& angle)
{
    // The axis keeps the length of the vector part, sin(angle / 2) for a unit quaternion, and is
    // zero for the identity.
    axis = {q.x, q.y, q.z};
    // Rounding can push w slightly past 1, where acos would return NaN.
    const float w = std::fmax(-1.0f, std::fmin(1.0f, q.w));
    angle = 2.0f * std::acos(w);
}

Quaternion Quaternion::Ln(const Quaternion& q)
{
    float scale = 1.0f;
    if (std::fabs(q.w) < 1.0f)
    {
        const float theta = std::acos(q.w);
        const float s = std::sin(theta);
        // As theta nears 0, theta / sin(theta) tends to 1, so the default scale replaces a
        // division by almost zero.
        if (s > 1e-12f)
            scale = theta / s;
    }
    return {q.x * scale, q.y * scale, q.z * scale, 0.0f};
}

Quaternion Quaternion::Exp(const Quaternion& q)
{
    const float theta = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float scale = theta > 1e-12f ? std::sin(theta) / theta : 1.0f;
    return {q.x * scale, q.y * scale, q.z * scale, std::cos(theta)};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    float d = Dot(a, b);
    float sign = 1.0f;
    // q and -q are the same rotation, so negating one side takes the shorter arc.
    if (d < 0.0f)
    {
        sign = -1.0f;
        d = -d;
    }
    float k1 = 1.0f - t;
    float k2 = t;
    // For nearly equal inputs sin(theta) approaches 0, so the linear weights 1 - t and t stay in
    // use.
    if (1.0f - d > 0.001f)
    {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        k1 = std::sin(theta * (1.0f - t)) / s;
        k2 = std::sin(theta * t) / s;
    }
    return a * k1 + b * (sign * k2);
}

Quaternion Quaternion::Squad(const Quaternion& q1, const Quaternion& a, const Quaternion& b,
                             const Quaternion& c, float t)
{
    // The outer weight is 0 at t = 0 and t = 1, so the curve passes exactly through q1 and c; it
    // peaks at 0.5 midway.
    return Slerp(Slerp(q1, c, t), Slerp(a, b, t), 2.0f * t * (1.0f - t));
}

void Quaternion::SquadSetup(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2,
                            const Quaternion& q3, Quaternion& outA, Quaternion& outB,
                            Quaternion& outC)
{
    // Neighbours are flipped onto the same hemisphere as the segment they join.
    const Quaternion p0 = Dot(q0, q1) < 0.0f ? -q0 : q0;
    const Quaternion p2 = Dot(q1, q2) < 0.0f ? -q2 : q2;
    // Compared with p2, not q2, because p2 may already have been flipped.
    const Quaternion p3 = Dot(p2, q3) < 0.0f ? -q3 : q3;

    const Quaternion inv1 = Inverse(q1);
    // With evenly spaced keys on one axis the two logarithms cancel and outA equals q1.
    const Quaternion sum1 = Ln(Multiply(inv1, p2)) + Ln(Multiply(inv1, p0));
    outA = Multiply(q1, Exp(sum1 * -0.25f));

    const Quaternion inv2 = Inverse(p2);
    // q1 is read again after outA is written, so outA must not refer to the same object as q1.
    const Quaternion sum2 = Ln(Multiply(inv2, p3)) + Ln(Multiply(inv2, q1));
    outB = Multiply(p2, Exp(sum2 * -0.25f));
    // Squad needs this possibly negated end key as its c, to match the sign outB was built with.
    outC = p2;
}

} // namespace VornEngine
