#pragma once

// The view, projection and clip plane of a pass drawn mirrored at a horizontal plane (the
// ocean's reflection and the scene's planar reflection target).

#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

namespace VornEngine
{
namespace PlanarMirror
{
// The widened field of view of the reflection: 2 atan(tan(fov / 2) * factor).
float FieldOfView(float fovY, float factor);
// The view of the eye and look-at point mirrored at the plane y = level, up (0, -1, 0).
Matrix4 MirroredView(const Vector3& eye, const Vector3& lookAt, float level);
// A plane (a x + b y + c z + d >= 0 kept) carried through a row-vector transform: the row
// (a, b, c, d) times the inverse transpose of the matrix; unchanged when it has no inverse.
void TransformPlane(const float plane[4], const Matrix4& m, float out[4]);
} // namespace PlanarMirror
} // namespace VornEngine
