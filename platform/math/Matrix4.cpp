/*
 * Builds, multiplies, inverts and takes apart 4x4 float matrices for row vectors: a point is
 * multiplied from the left, translation sits in row 3, and in a product the left matrix acts
 * first. The composite builders chain the simple ones in that order. Determinant and Inverse share
 * one double-precision helper, and LookAtLH and LookAtRH share another that differs only in the z
 * axis it is given. The projections map depth to 0 at zNear and 1 at zFar. Functions here mostly
 * return new matrices and keep no state.
 */
#include "platform/math/Matrix4.h"

#include <cmath>

#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"

namespace VornEngine
{

bool Matrix4::operator==(const Matrix4& o) const
{
    // Exact comparison without tolerance: a matrix holding NaN is unequal even to itself, and
    // IsIdentity fails on the smallest rounding error.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != o.m[r][c])
                return false;
    return true;
}

void Matrix4::SetTranslation(const Vector3& t)
{
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
}

bool Matrix4::IsIdentity() const
{
    return *this == Identity();
}

Matrix4 Matrix4::Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    // Entry (i, j) is row i of a times column j of b. Writing to a local keeps the operands intact
    // while they are still being read.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

Matrix4 Matrix4::Transpose(const Matrix4& a)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[j][i];
    return r;
}

namespace
{
// Cofactor expansion in double precision; returns the adjugate and the determinant.
double Adjugate(const Matrix4& a, double inv[16])
{
    double s[16];
    // Flattened by rows, so s[6] is row 1, column 2. Copying everything first also lets Inverse
    // write over its own input.
    for (int i = 0; i < 16; ++i)
        s[i] = a.m[i / 4][i % 4];
    // The cofactors are stored already transposed: inv[4] belongs to s[1], not to s[4]. Inverse
    // can then scale the entries in place order without another transpose.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] +
             s[9] * s[7] * s[14] + s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] -
             s[8] * s[7] * s[14] - s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] +
             s[8] * s[7] * s[13] + s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] -
              s[8] * s[6] * s[13] - s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] -
             s[9] * s[3] * s[14] - s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] +
             s[8] * s[3] * s[14] + s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] -
             s[8] * s[3] * s[13] - s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] +
              s[8] * s[2] * s[13] + s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] -
             s[4] * s[3] * s[14] - s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] +
              s[4] * s[3] * s[13] + s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] -
              s[4] * s[2] * s[13] - s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] -
             s[5] * s[3] * s[10] - s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Row 0 of the matrix times column 0 of the adjugate, which is the expansion along the first
    // row.
    return s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
}
} // namespace

float Matrix4::Determinant() const
{
    double inv[16];
    return static_cast<float>(Adjugate(*this, inv));
}

bool Matrix4::Inverse(const Matrix4& a, Matrix4& out, float* determinant)
{
    double inv[16];
    const double det = Adjugate(a, inv);
    // Reported before the singularity test, so the caller receives it on failure too. A tiny value
    // can round to 0 as a float although the inverse succeeds; the return value decides.
    if (determinant != nullptr)
        *determinant = static_cast<float>(det);
    // Only an exact zero, infinity or NaN is refused, and out is then left untouched. A nearly
    // singular matrix passes and gives very large entries.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    const double scale = 1.0 / det;
    for (int i = 0; i < 16; ++i)
        out.m[i / 4][i % 4] = static_cast<float>(inv[i] * scale);
    return true;
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 r = Identity();
    r.SetTranslation({x, y, z});
    return r;
}

Matrix4 Matrix4::Scaling(float x, float y, float z)
{
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // A positive angle turns y towards z: at a quarter turn, row 1, the image of the y axis, is
    // (0, 0, 1).
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // A positive angle turns z towards x, which is why the minus sign sits in row 0 here.
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // A positive angle turns x towards y.
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationAxis(const Vector3& axis, float angle)
{
    // The formula below holds for a unit axis only, hence the normalising. With the axis (0, 0, 1)
    // it reduces to RotationZ.
    const Vector3 v = axis.Normalized();
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    return {t * v.x * v.x + c,
            t * v.x * v.y + s * v.z,
            t * v.x * v.z - s * v.y,
            0,
            t * v.x * v.y - s * v.z,
            t * v.y * v.y + c,
            t * v.y * v.z + s * v.x,
            0,
            t * v.x * v.z + s * v.y,
            t * v.y * v.z - s * v.x,
            t * v.z * v.z + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix4 Matrix4::RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // Roll acts first, then pitch, then yaw; matrix products do not commute, so another order
    // gives another orientation.
    return RotationZ(roll) * RotationX(pitch) * RotationY(yaw);
}

Matrix4 Matrix4::RotationQuaternion(const Quaternion& q)
{
    // The quaternion is taken to have unit length and is not normalised here: (2, 0, 0, 0) would
    // put 1 - 2 * 4 = -7 on the diagonal. (0, 0, 0.7071, 0.7071) is a quarter turn from x towards
    // y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
    return {1 - 2 * (yy + zz),
            2 * (xy + zw),
            2 * (xz - yw),
            0,
            2 * (xy - zw),
            1 - 2 * (xx + zz),
            2 * (yz + xw),
            0,
            2 * (xz + yw),
            2 * (yz - xw),
            1 - 2 * (xx + yy),
            0,
            0,
            0,
            0,
            1};
}

Matrix4 Matrix4::AffineTransformation(float scaling, const Vector3* rotationCenter,
                                      const Quaternion* rotation, const Vector3* translation)
{
    // Scaling comes first and is about the origin, not about rotationCenter. With scaling 2,
    // centre (1, 0, 0) and a quarter turn about z, the point (1, 0, 0) goes to (2, 0, 0), is
    // shifted to (1, 0, 0), turned to (0, 1, 0) and shifted back to (1, 1, 0).
    Matrix4 r = Scaling(scaling, scaling, scaling);
    if (rotation != nullptr)
    {
        // The centre matters only together with a rotation; without one the two shifts would
        // cancel.
        if (rotationCenter != nullptr)
            r *= Translation(-*rotationCenter);
        r *= RotationQuaternion(*rotation);
        if (rotationCenter != nullptr)
            r *= Translation(*rotationCenter);
    }
    if (translation != nullptr)
        r *= Translation(*translation);
    return r;
}

namespace
{
Matrix4 LookAt(const Vector3& eye, const Vector3& zAxis, const Vector3& up)
{
    // The up vector need not be perpendicular to zAxis, but must not be parallel to it, since the
    // cross product would then be zero and give no x axis.
    const Vector3 x = Vector3::Cross(up, zAxis).Normalized();
    // Both operands are perpendicular unit vectors, so y already has length 1.
    const Vector3 y = Vector3::Cross(zAxis, x);
    // The axes go into columns, which is the inverse of the camera's own rotation, and the last
    // row moves eye to the origin.
    return {x.x,
            y.x,
            zAxis.x,
            0,
            x.y,
            y.y,
            zAxis.y,
            0,
            x.z,
            y.z,
            zAxis.z,
            0,
            -Vector3::Dot(x, eye),
            -Vector3::Dot(y, eye),
            -Vector3::Dot(zAxis, eye),
            1};
}
} // namespace

Matrix4 Matrix4::LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    // Here z points from the eye to the target, so visible points have positive z; eye and at must
    // differ to give a direction.
    return LookAt(eye, (at - eye).Normalized(), up);
}

Matrix4 Matrix4::LookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    // The z axis points away from the target, so visible points have negative z.
    return LookAt(eye, (eye - at).Normalized(), up);
}

Matrix4 Matrix4::PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    // The angle is the full vertical one in radians: pi/2 gives a yScale of 1.
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    // The 1 in row 2 copies z into w for the later divide. With zNear 1 and zFar 5, q is 1.25: z =
    // 1 gives (1.25 - 1.25) / 1 = 0 and z = 5 gives (6.25 - 1.25) / 5 = 1. Equal planes would
    // divide by zero.
    const float q = zFar / (zFar - zNear);
    return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, q, 1, 0, 0, -zNear * q, 0};
}

Matrix4 Matrix4::PerspectiveFovRH(float fovY, float aspect, float zNear, float zFar)
{
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    // Here w becomes -z, and q is negative to match: with planes 1 and 5, z = -5 gives (6.25 -
    // 1.25) / 5 = 1.
    const float q = zFar / (zNear - zFar);
    return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, q, -1, 0, 0, zNear * q, 0};
}

Matrix4 Matrix4::PerspectiveLH(float width, float height, float zNear, float zFar)
{
    // Width and height are measured at the near plane: x = width / 2 at z = zNear lands on 1 after
    // the divide.
    const float q = zFar / (zFar - zNear);
    return {2 * zNear / width, 0, 0, 0, 0, 2 * zNear / height, 0, 0, 0, 0, q, 1, 0, 0,
            -zNear * q,        0};
}

Matrix4 Matrix4::PerspectiveOffCenterLH(float left, float right, float bottom, float top,
                                        float zNear, float zFar)
{
    const float q = zFar / (zFar - zNear);
    // The offset terms stand in row 2, so they grow with z and survive the divide by w. With left
    // 0, right 4 and zNear 1, x = 0 maps to -1 and x = 4 to 1 on the near plane; with left =
    // -right the term is zero.
    return {2 * zNear / (right - left),
            0,
            0,
            0,
            0,
            2 * zNear / (top - bottom),
            0,
            0,
            (left + right) / (left - right),
            (top + bottom) / (bottom - top),
            q,
            1,
            0,
            0,
            -zNear * q,
            0};
}

Matrix4 Matrix4::OrthoLH(float width, float height, float zNear, float zFar)
{
    // There is no divide, as w stays 1, so depth is linear: with planes 1 and 5, z = 3 gives 0.75
    // - 0.25 = 0.5. A zNear of 0 is allowed here.
    return {2 / width,
            0,
            0,
            0,
            0,
            2 / height,
            0,
            0,
            0,
            0,
            1 / (zFar - zNear),
            0,
            0,
            0,
            zNear / (zNear - zFar),
            1};
}

Matrix4 Matrix4::OrthoRH(float width, float height, float zNear, float zFar)
{
    // Only the depth factor changes sign against OrthoLH, so that z = -zNear gives 0 and z = -zFar
    // gives 1.
    return {2 / width,
            0,
            0,
            0,
            0,
            2 / height,
            0,
            0,
            0,
            0,
            1 / (zNear - zFar),
            0,
            0,
            0,
            zNear / (zNear - zFar),
            1};
}

Matrix4 Matrix4::OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                                  float zFar)
{
    // The offsets are in row 3, added independently of z. Left 0, right 800, top 0 and bottom 600
    // map x from -1 to 1 and y from 1 down to -1, which suits coordinates that grow downwards.
    return {2 / (right - left),
            0,
            0,
            0,
            0,
            2 / (top - bottom),
            0,
            0,
            0,
            0,
            1 / (zFar - zNear),
            0,
            (left + right) / (left - right),
            (top + bottom) / (bottom - top),
            zNear / (zNear - zFar),
            1};
}

Matrix4 Matrix4::Reflect(const Plane& plane)
{
    // The factors of 2 are right only for a unit normal. For the plane y = 3, that is (0, 1, 0,
    // -3), a point at y = 5 goes to -5 + 6 = 1. A reflection also reverses triangle winding.
    const Plane p = Plane::Normalize(plane);
    return {1 - 2 * p.a * p.a, -2 * p.b * p.a,    -2 * p.c * p.a,    0,
            -2 * p.a * p.b,    1 - 2 * p.b * p.b, -2 * p.c * p.b,    0,
            -2 * p.a * p.c,    -2 * p.b * p.c,    1 - 2 * p.c * p.c, 0,
            -2 * p.a * p.d,    -2 * p.b * p.d,    -2 * p.c * p.d,    1};
}

Matrix4 Matrix4::Shadow(const Vector4& light, const Plane& plane)
{
    const Plane p = Plane::Normalize(plane);
    const float d = Plane::Dot(p, light);
    const float pv[4] = {p.a, p.b, p.c, p.d};
    const float lv[4] = {light.x, light.y, light.z, light.w};
    Matrix4 r;
    // A point v becomes d * v minus its plane distance times light, and the result needs a divide
    // by w. With the plane y = 0 and light (0, 10, 0, 1), the point (1, 5, 0, 1) gives (10, 0, 0,
    // 5), which is (2, 0, 0).
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = (i == j ? d : 0.0f) - pv[i] * lv[j];
    return r;
}

bool Matrix4::Decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const
{
    translation = GetTranslation();
    Vector3 rows[3] = {
        {m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
    scale = {rows[0].Length(), rows[1].Length(), rows[2].Length()};
    // Lengths lose a mirroring, and a negative triple product reveals it. It is put on x by
    // convention: Scaling(1, -2, 3) comes back as (-1, 2, 3) with a half turn about z.
    if (Vector3::Dot(Vector3::Cross(rows[0], rows[1]), rows[2]) < 0.0f)
        scale.x = -scale.x;
    // A flattened axis has no direction to recover. Scale and translation are already written by
    // now, but rotation is left untouched.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return false;
    // Dividing by the signed scale leaves a proper rotation, provided the rows were perpendicular;
    // shear is neither detected nor reported.
    Matrix4 pure = Identity();
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r)
    {
        pure.m[r][0] = rows[r].x / s[r];
        pure.m[r][1] = rows[r].y / s[r];
        pure.m[r][2] = rows[r].z / s[r];
    }
    rotation = Quaternion::RotationMatrix(pure);
    return true;
}

} // namespace VornEngine
