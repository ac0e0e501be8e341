/*
 * Small geometry routines without shared state: 3x3 and 4x4 matrix conversions, angle wrapping and
 * stepping, movement towards a point, and scale and inverse of a matrix. SmoothMoveAngle relies on
 * NormalizeAngle to turn the short way round. Angles are in radians.
 */
#include "platform/math/GeometryHelpers.h"

#include "platform/math/Matrix4.h"

#include <cmath>

namespace VornEngine
{

namespace
{
constexpr float kTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;
} // namespace

Matrix3x3 Matrix3x3::FromMatrix4(const Matrix4& matrix)
{
    Matrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = matrix.m[i][j];
    return r;
}

Matrix4 Matrix3x3::ToMatrix4() const
{
    Matrix4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][j];
    r.m[3][3] = 1;
    return r;
}

Vector3 Matrix3x3::TransformVector(const Vector3& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

float NormalizeAngle(float angle)
{
    // The factor is 1 / (2 pi). Truncation leaves a remainder with the sign of angle and less than
    // a turn in size, so one correction is enough: 4 stays 4 here, then becomes 4 - 6.283 =
    // -2.283.
    const float turns = std::trunc(angle * 0.15915494f);
    const float r = angle - turns * kTurn;
    if (angle > 0 && r > kHalfTurn)
        return r - kTurn;
    if (angle <= 0 && r < -kHalfTurn)
        return r + kTurn;
    return r;
}

bool SmoothMoveAngle(float& angle, float target, float step)
{
    // Wrapping the difference picks the shorter way: from 0.1 to 6.2 it is -6.1, wrapped to 0.18,
    // so the angle steps down through zero instead of up.
    const float diff = NormalizeAngle(angle - target);
    if (std::fabs(diff) <= step)
    {
        angle = target;
        return true;
    }
    angle += diff > 0 ? -step : step;
    return false;
}

bool StepTowardTarget(Vector3& out, const Vector3& target, const Vector3& origin, float step,
                      float reach)
{
    const Vector3 offset = target - origin;
    const float d = offset.Length();
    // With a non-negative step this also catches d == 0, which would otherwise divide by zero
    // below.
    if (d <= step || d <= reach)
    {
        out = target;
        return true;
    }
    out = origin + offset * (step / d);
    return false;
}

bool ComputeFacingTarget(const Vector3& p, const Vector3& q, float& facing)
{
    float dx = p.x - q.x, dz = q.z - p.z;
    if (dx == 0 && dz == 0)
        return false;
    const float length = std::sqrt(dx * dx + dz * dz);
    dx /= length;
    // Rounding could push the ratio just past 1, where asin returns NaN.
    dz = std::fmax(-1.0f, std::fmin(1.0f, dz / length));
    // asin covers only half a circle, so the sign of dx picks the half. From the origin, a target
    // at x = -1 gives 0, at z = 1 gives pi/2 and at x = 1 gives pi.
    if (dx > 0)
    {
        facing = std::asin(dz);
        if (facing < 0)
            facing += kTurn;
    }
    else
        facing = kHalfTurn - std::asin(dz);
    return true;
}

void ComputeMatrixScaling(const Matrix4& m, float* sx, float* sy, float* sz)
{
    float* out[3] = {sx, sy, sz};
    // Lengths carry no sign, so a mirrored axis reads as positive: a row (0, -2, 0) gives 2.
    for (int row = 0; row < 3; ++row)
        if (out[row])
            *out[row] = Vector3(m.m[row][0], m.m[row][1], m.m[row][2]).Length();
}

void InvertRigidMatrix(Matrix4& out, const Matrix4& m)
{
    Matrix4 r;
    // The transpose undoes a pure rotation only; any scale in m would make the result wrong as an
    // inverse.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m.m[j][i];
    const Vector3 t = m.GetTranslation();
    // The translation is negated and taken through the inverse rotation. The result is built in r,
    // so out may be the same object as m.
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = -Vector3::Dot(t, Vector3(m.m[j][0], m.m[j][1], m.m[j][2]));
    r.m[3][3] = 1;
    out = r;
}

float MinComponent(const Vector3& v)
{
    // std::fmin and std::fmax pass over a NaN operand, so NaN comes back only when all three
    // components are NaN.
    return std::fmin(v.x, std::fmin(v.y, v.z));
}

float MaxComponent(const Vector3& v)
{
    return std::fmax(v.x, std::fmax(v.y, v.z));
}

} // namespace VornEngine
