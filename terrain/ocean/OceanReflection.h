#pragma once

// The reflection pass's view, projection, clip plane and clear colour.

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

namespace OceanReflection
{
// The widened field of view of the reflection: 2 atan(tan(fov / 2) * factor).
float FieldOfView(float fovY, float factor);
// The view of the eye and look-at point mirrored at the water level, up (0, -1, 0).
Matrix4 MirroredView(const Vector3& eye, const Vector3& lookAt, float level);
// The kept side of the water in world space, render-origin height originY: above water
// (0, 1, 0, 0.2 - (level - oy)), under water (0, -1, 0, (level - oy) + 0.1).
void WorldClipPlane(bool underWater, float level, float originY, float out[4]);
// A plane (a x + b y + c z + d >= 0 kept) carried through a row-vector transform: the row
// (a, b, c, d) times the inverse transpose of the matrix; unchanged when it has no inverse.
void TransformPlane(const float plane[4], const Matrix4& m, float out[4]);
// The clear colour: each channel clamped and rounded to a byte, alpha 0.
ColorARGB ClearColor(const LinearColor& color);
} // namespace OceanReflection

} // namespace VornEngine
