#pragma once

#include "platform/math/Vector.h"

// Facing, stepping and matrix helpers shared by scene objects, characters and the camera.
namespace VornEngine
{

struct Matrix4;

// A 3x3 block of a 4x4 matrix (rotations of oriented boxes).
struct Matrix3x3
{
    float m[3][3] = {};

    void MakeZero() { *this = Matrix3x3(); }
    static Matrix3x3 FromMatrix4(const Matrix4& matrix);
    // Upper-left block of a 4x4 with no translation and 1 in the corner.
    Matrix4 ToMatrix4() const;
    // out[i] = row i . v: for a rotation, its inverse applied to v.
    Vector3 TransformVector(const Vector3& v) const;
};

// An angle brought into [-pi, pi] by whole turns.
float NormalizeAngle(float angle);
// Moves angle by step towards target; true (angle = target) once within a step. The moved
// angle is not normalised.
bool SmoothMoveAngle(float& angle, float target, float step);
// One step from origin towards target; true (out = target) once within a step or the reach.
bool StepTowardTarget(Vector3& out, const Vector3& target, const Vector3& origin, float step,
                      float reach);
// The facing in [0, 2pi) that looks from p towards q on the x-z plane; false (facing
// untouched) when they share x and z.
bool ComputeFacingTarget(const Vector3& p, const Vector3& q, float& facing);
// The lengths of rows 0, 1 and 2; any output may be null.
void ComputeMatrixScaling(const Matrix4& m, float* sx, float* sy, float* sz);
// The inverse of a rotation-plus-translation matrix.
void InvertRigidMatrix(Matrix4& out, const Matrix4& m);
float MinComponent(const Vector3& v);
float MaxComponent(const Vector3& v);

} // namespace VornEngine
