#pragma once

#include <type_traits>

#include "platform/math/Vector.h"

// A 4x4 float matrix, row-major, for row vectors (p' = p * M, translation in row 3), with the
// left-handed camera and projection builders of the device.
namespace VornEngine
{

struct Quaternion;
struct Plane;

struct Matrix4
{
    float m[4][4] = {};

    constexpr Matrix4() = default;
    constexpr Matrix4(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                      float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                      float m43, float m44)
        : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}}
    {
    }

    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    const float* Data() const { return &m[0][0]; }

    bool operator==(const Matrix4& o) const;
    bool operator!=(const Matrix4& o) const { return !(*this == o); }
    Matrix4 operator*(const Matrix4& o) const { return Multiply(*this, o); }
    Matrix4& operator*=(const Matrix4& o) { return *this = Multiply(*this, o); }

    Vector3 GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void SetTranslation(const Vector3& t);
    bool IsIdentity() const;
    float Determinant() const;

    static Matrix4 Identity();
    // a then b: a point transformed by the result equals (p * a) * b.
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
    static Matrix4 Transpose(const Matrix4& a);
    // False (out untouched) when the matrix is singular.
    static bool Inverse(const Matrix4& a, Matrix4& out, float* determinant = nullptr);

    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 Translation(const Vector3& t) { return Translation(t.x, t.y, t.z); }
    static Matrix4 Scaling(float x, float y, float z);
    // Rotations are clockwise looking along the axis towards the origin (left-handed).
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);
    static Matrix4 RotationAxis(const Vector3& axis, float angle);
    // Roll about z, then pitch about x, then yaw about y.
    static Matrix4 RotationYawPitchRoll(float yaw, float pitch, float roll);
    static Matrix4 RotationQuaternion(const Quaternion& q);
    // Scaling, then rotation about the centre (optional), then translation (optional).
    static Matrix4 AffineTransformation(float scaling, const Vector3* rotationCenter,
                                        const Quaternion* rotation, const Vector3* translation);

    static Matrix4 LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
    static Matrix4 LookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up);
    static Matrix4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
    static Matrix4 PerspectiveFovRH(float fovY, float aspect, float zNear, float zFar);
    static Matrix4 PerspectiveLH(float width, float height, float zNear, float zFar);
    static Matrix4 PerspectiveOffCenterLH(float left, float right, float bottom, float top,
                                          float zNear, float zFar);
    static Matrix4 OrthoLH(float width, float height, float zNear, float zFar);
    static Matrix4 OrthoRH(float width, float height, float zNear, float zFar);
    static Matrix4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                                    float zFar);

    // Mirror through a plane; flatten onto a plane away from a light (w = 0: directional).
    static Matrix4 Reflect(const Plane& plane);
    static Matrix4 Shadow(const Vector4& light, const Plane& plane);

    // Splits a scale-rotate-translate matrix; false when a scale is zero.
    bool Decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const;
};

static_assert(sizeof(Matrix4) == 64 && std::is_trivially_copyable_v<Matrix4>);

} // namespace VornEngine
