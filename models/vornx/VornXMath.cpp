/*
 * Builds and applies column-vector matrices, turns rotations from quaternion to matrix and back,
 * and blends key values with linear, spherical or Hermite weights. The functions keep no state
 * between calls, and AddColumnTranslation is the one that changes its argument. Larger functions
 * build on smaller ones: a point goes through the direction transform and then gains the
 * translation column.
 */
#include "models/vornx/VornXMath.h"

#include <cmath>

namespace VornEngine
{

Matrix4 ColumnTranslation(const Vector3& t)
{
    Matrix4 m = Matrix4::Identity();
    AddColumnTranslation(m, t);
    return m;
}

Matrix4 ColumnScaling(const Vector3& s)
{
    Matrix4 m = Matrix4::Identity();
    m.m[0][0] = s.x;
    m.m[1][1] = s.y;
    m.m[2][2] = s.z;
    return m;
}

void AddColumnTranslation(Matrix4& m, const Vector3& t)
{
    // For a matrix with bottom row 0 0 0 1 this equals ColumnTranslation(t) * m, so the shift
    // applies after the rest of m.
    m.m[0][3] += t.x;
    m.m[1][3] += t.y;
    m.m[2][3] += t.z;
}

Vector3 ColumnTransformPoint(const Matrix4& m, const Vector3& p)
{
    Vector3 d = ColumnTransformDirection(m, p);
    return {d.x + m.m[0][3], d.y + m.m[1][3], d.z + m.m[2][3]};
}

Vector3 ColumnTransformDirection(const Matrix4& m, const Vector3& d)
{
    return {m.m[0][0] * d.x + m.m[0][1] * d.y + m.m[0][2] * d.z,
            m.m[1][0] * d.x + m.m[1][1] * d.y + m.m[1][2] * d.z,
            m.m[2][0] * d.x + m.m[2][1] * d.y + m.m[2][2] * d.z};
}

Matrix4 QuaternionToColumnMatrix(const Quaternion& q)
{
    // The same numbers as the device's rotation matrix of q.
    return Matrix4::RotationQuaternion(q);
}

Quaternion MatrixToQuaternion(const Matrix4& m)
{
    float q[4]; // x, y, z, w
    float s = m.m[0][0] + m.m[1][1] + m.m[2][2];
    if (s > 0)
    {
        // For a rotation the diagonal sum is 4w² - 1, so k is 2|w|. This branch needs |w| > 0.5,
        // which keeps the divisor away from zero.
        float k = std::sqrt(s + 1);
        q[3] = k / 2;
        k = 0.5f / k;
        q[0] = (m.m[2][1] - m.m[1][2]) * k;
        q[1] = (m.m[0][2] - m.m[2][0]) * k;
        q[2] = (m.m[1][0] - m.m[0][1]) * k;
    }
    else
    {
        // With w small, the largest diagonal entry selects the largest of x, y and z as divisor. A
        // half turn about x, with diagonal 1, -1, -1, gives i = 0, r = sqrt(4) = 2 and q[0] = 1.
        int i = m.m[1][1] > m.m[0][0] ? 1 : 0;
        if (m.m[2][2] > m.m[i][i])
            i = 2;
        int j = (i + 1) % 3;
        int k = (j + 1) % 3;
        float r = std::sqrt(m.m[i][i] - m.m[j][j] - m.m[k][k] + 1);
        q[i] = r / 2;
        r = 0.5f / r;
        q[3] = (m.m[k][j] - m.m[j][k]) * r;
        q[j] = (m.m[j][i] + m.m[i][j]) * r;
        q[k] = (m.m[k][i] + m.m[i][k]) * r;
    }
    // The differences above have the opposite sign to QuaternionToColumnMatrix's layout, hence the
    // negated vector part. The second branch can return the negated quaternion, which is the same
    // rotation.
    return {-q[0], -q[1], -q[2], q[3]};
}

float LerpValue(float a, float b, float r)
{
    return a * (1 - r) + b * r;
}

Vector3 LerpValue(const Vector3& a, const Vector3& b, float r)
{
    return {LerpValue(a.x, b.x, r), LerpValue(a.y, b.y, r), LerpValue(a.z, b.z, r)};
}

Vector4 LerpValue(const Vector4& a, const Vector4& b, float r)
{
    return {LerpValue(a.x, b.x, r), LerpValue(a.y, b.y, r), LerpValue(a.z, b.z, r),
            LerpValue(a.w, b.w, r)};
}

Quaternion SlerpValue(const Quaternion& a, const Quaternion& b, float r)
{
    Quaternion to = b;
    float d = Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation, so the flip takes the shorter arc.
    if (d < 0)
    {
        to = -to;
        d = -d;
    }
    float k1 = 1 - r;
    float k2 = r;
    // Close to 1 the division by sinTheta breaks down, and a d rounded above 1 would make acos
    // return NaN. At d = 0.5 and r = 0.5, theta is 60 degrees and both weights are 0.5 / 0.866 =
    // 0.577.
    if (d < 0.9995f)
    {
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        k1 = std::sin((1 - r) * theta) / sinTheta;
        k2 = std::sin(r * theta) / sinTheta;
    }
    return {k1 * a.x + k2 * to.x, k1 * a.y + k2 * to.y, k1 * a.z + k2 * to.z, k1 * a.w + k2 * to.w};
}

namespace
{
// The weights depend on r alone, so one object serves every component. At r = 0 the result is a,
// at r = 1 it is b; r = 0.5 gives the weights 0.5, 0.5, 0.125 and -0.125.
struct HermiteWeights
{
    float h1, h2, h3, h4;
    explicit HermiteWeights(float r)
    {
        float r2 = r * r;
        float r3 = r2 * r;
        h1 = 2 * r3 - 3 * r2 + 1;
        h2 = -2 * r3 + 3 * r2;
        h3 = r3 - 2 * r2 + r;
        h4 = r3 - r2;
    }
    float operator()(float a, float b, float in, float out) const
    {
        return h1 * a + h2 * b + h3 * in + h4 * out;
    }
};
} // namespace

float HermiteValue(float a, float b, float in, float out, float r)
{
    return HermiteWeights(r)(a, b, in, out);
}

Vector3 HermiteValue(const Vector3& a, const Vector3& b, const Vector3& in, const Vector3& out,
                     float r)
{
    HermiteWeights h(r);
    return {h(a.x, b.x, in.x, out.x), h(a.y, b.y, in.y, out.y), h(a.z, b.z, in.z, out.z)};
}

Quaternion HermiteValue(const Quaternion& a, const Quaternion& b, const Quaternion& in,
                        const Quaternion& out, float r)
{
    HermiteWeights h(r);
    return {h(a.x, b.x, in.x, out.x), h(a.y, b.y, in.y, out.y), h(a.z, b.z, in.z, out.z),
            h(a.w, b.w, in.w, out.w)};
}

} // namespace VornEngine
