#include "terrain/ocean/OceanReflection.h"

#include <cmath>

namespace VornEngine
{
namespace OceanReflection
{

float FieldOfView(float fovY, float factor)
{
    return 2.0f * std::atan(std::tan(fovY * 0.5f) * factor);
}

Matrix4 MirroredView(const Vector3& eye, const Vector3& lookAt, float level)
{
    const Vector3 e(eye.x, 2.0f * level - eye.y, eye.z);
    const Vector3 a(lookAt.x, 2.0f * level - lookAt.y, lookAt.z);
    return Matrix4::LookAtLH(e, a, Vector3(0, -1, 0));
}

void WorldClipPlane(bool underWater, float level, float originY, float out[4])
{
    const float h = level - originY;
    out[0] = 0;
    out[1] = underWater ? -1.0f : 1.0f;
    out[2] = 0;
    out[3] = underWater ? h + 0.1f : 0.2f - h;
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
    const Matrix4 it = Matrix4::Transpose(inverse);
    for (int j = 0; j < 4; ++j)
        out[j] =
            plane[0] * it(0, j) + plane[1] * it(1, j) + plane[2] * it(2, j) + plane[3] * it(3, j);
}

ColorARGB ClearColor(const LinearColor& color)
{
    return color.ToARGB() & 0x00FFFFFFu;
}

} // namespace OceanReflection
} // namespace VornEngine
