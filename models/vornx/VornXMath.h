#pragma once

// The arithmetic of VornX evaluation. Bone, attachment and emitter matrices are Matrix4 values
// read in column-vector form: a point p maps to (m[r][0] p.x + m[r][1] p.y + m[r][2] p.z +
// m[r][3]) for rows 0 to 2, and A * B applies B first. The device's row-vector form is the
// transpose.

#include "platform/math/Matrix4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

Matrix4 ColumnTranslation(const Vector3& t);
Matrix4 ColumnScaling(const Vector3& s);
// Adds t to the matrix's translation column.
void AddColumnTranslation(Matrix4& m, const Vector3& t);
// The point through the whole matrix, and the direction through its 3x3 part.
Vector3 ColumnTransformPoint(const Matrix4& m, const Vector3& p);
Vector3 ColumnTransformDirection(const Matrix4& m, const Vector3& d);

// The rotation of a quaternion (x, y, z, w) with rows
// (1 - 2y² - 2z², 2(xy + zw), 2(xz - yw)), (2(xy - zw), 1 - 2x² - 2z², 2(yz + xw)),
// (2(xz + yw), 2(yz - xw), 1 - 2x² - 2y²), read in column-vector form.
Matrix4 QuaternionToColumnMatrix(const Quaternion& q);
// The quaternion of a column-vector rotation matrix; undoes QuaternionToColumnMatrix.
Quaternion MatrixToQuaternion(const Matrix4& m);

// a (1 - r) + b r, per component.
float LerpValue(float a, float b, float r);
Vector3 LerpValue(const Vector3& a, const Vector3& b, float r);
Vector4 LerpValue(const Vector4& a, const Vector4& b, float r);
// Spherical linear interpolation: b negated when a·b < 0, plain linear weights from a cosine
// of 0.9995 on, never normalised.
Quaternion SlerpValue(const Quaternion& a, const Quaternion& b, float r);
// The interpolation of a track's linear kinds: linear for values, spherical for rotations.
inline float InterpolateValue(float a, float b, float r)
{
    return LerpValue(a, b, r);
}
inline Vector3 InterpolateValue(const Vector3& a, const Vector3& b, float r)
{
    return LerpValue(a, b, r);
}
inline Quaternion InterpolateValue(const Quaternion& a, const Quaternion& b, float r)
{
    return SlerpValue(a, b, r);
}

// h1 a + h2 b + h3 in + h4 out with h1 = 2r³ - 3r² + 1, h2 = -2r³ + 3r², h3 = r³ - 2r² + r,
// h4 = r³ - r²; quaternions per component, not normalised.
float HermiteValue(float a, float b, float in, float out, float r);
Vector3 HermiteValue(const Vector3& a, const Vector3& b, const Vector3& in, const Vector3& out,
                     float r);
Quaternion HermiteValue(const Quaternion& a, const Quaternion& b, const Quaternion& in,
                        const Quaternion& out, float r);

} // namespace VornEngine
