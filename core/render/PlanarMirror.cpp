/*
 * Computes the camera and clip plane for drawing the scene mirrored at a horizontal plane, as pure
 * functions without shared state.
 */
#include "core/render/PlanarMirror.h"

#include <cmath>

namespace VornEngine
{
namespace PlanarMirror
{

float FieldOfView(float fovY, float factor)
{
    return 2.0f * std::atan(std::tan(fovY * 0.5f) * factor);
}

Matrix4 MirroredView(const Vector3& eye, const Vector3& lookAt, float level)
{
    // With level 10, an eye at height 25 goes to 2 * 10 - 25 = -5.
    const Vector3 e(eye.x, 2.0f * level - eye.y, eye.z);
    const Vector3 a(lookAt.x, 2.0f * level - lookAt.y, lookAt.z);
    return Matrix4::LookAtLH(e, a, Vector3(0, -1, 0));
}

void TransformPlane(const float plane[4], const Matrix4& m, float out[4])
{
    Matrix4 inverse;
    if (!Matrix4::Inverse(m, inverse))
    {
        for (int i = 0; i < 4; ++i)
            out[i] = plane[i];
        return;
    }
    // The inverse transpose keeps points on their side of the plane. Moving up by 5 turns (0, 1,
    // 0, 0) into (0, 1, 0, -5).
    const Matrix4 it = Matrix4::Transpose(inverse);
    for (int j = 0; j < 4; ++j)
        out[j] =
            plane[0] * it(0, j) + plane[1] * it(1, j) + plane[2] * it(2, j) + plane[3] * it(3, j);
}

} // namespace PlanarMirror
} // namespace VornEngine
