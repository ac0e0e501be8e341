/*
 * Holds the out-of-line part of the vector types: normalising, component-wise bounds, splines and
 * matrix transforms. Vectors are rows multiplied from the left, so a product such as world * view
 * * projection applies world first and row 3 of a matrix carries the translation. Point transforms
 * run through Vector4::Transform and then divide by w, while direction transforms read the upper
 * rows directly. Project and Unproject build on the point transform and undo each other.
 */
#include "platform/math/Vector.h"

#include <algorithm>

#include "platform/math/Matrix4.h"
#include "platform/math/Viewport.h"

namespace VornEngine
{

Vector2 Vector2::Normalized() const
{
    // Testing the length first avoids 0 / 0, which would put NaN into both components.
    const float length = Length();
    return length > 0.0f ? *this / length : Vector2();
}

Vector2 Vector2::Minimize(const Vector2& a, const Vector2& b)
{
    // Each component is chosen on its own, so the result may equal neither input: (1, 5) and (3,
    // 2) give (1, 2).
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Vector2::Maximize(const Vector2& a, const Vector2& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2 Vector2::TransformCoord(const Vector2& v, const Matrix4& m)
{
    const Vector3 r = Vector3::TransformCoord({v.x, v.y, 0.0f}, m);
    return {r.x, r.y};
}

Vector2 Vector2::TransformNormal(const Vector2& v, const Matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0], v.x * m.m[0][1] + v.y * m.m[1][1]};
}

Vector3 Vector3::Normalized() const
{
    const float length = Length();
    return length > 0.0f ? *this / length : Vector3();
}

Vector3 Vector3::Minimize(const Vector3& a, const Vector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Maximize(const Vector3& a, const Vector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::Hermite(const Vector3& p1, const Vector3& t1, const Vector3& p2, const Vector3& t2,
                         float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights for p1, t1, p2 and t2. At s = 0 they are 1, 0, 0, 0 and at s = 1 they are 0, 0,
    // 1, 0, so the curve meets both points; s = 0.5 gives 0.5, 0.125, 0.5, -0.125.
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2;
    const float h4 = s3 - s2;
    return p1 * h1 + t1 * h2 + p2 * h3 + t2 * h4;
}

Vector3 Vector3::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                            const Vector3& p3, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The outer points shape the tangents, (p2 - p0) / 2 at p1 and (p3 - p1) / 2 at p2. At s = 1
    // the p0, p1 and p3 terms cancel and p2 remains.
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

Vector3 Vector3::BaryCentric(const Vector3& p1, const Vector3& p2, const Vector3& p3, float f,
                             float g)
{
    // The weights are 1 - f - g, f and g, so the result lies in the triangle while f and g are at
    // least 0 and f + g is at most 1.
    return p1 + (p2 - p1) * f + (p3 - p1) * g;
}

Vector3 Vector3::TransformCoord(const Vector3& v, const Matrix4& m)
{
    const Vector4 r = Vector4::Transform(v, m);
    // Dividing by 0 would give infinities or NaN, so such a point comes back undivided.
    if (r.w == 0.0f)
        return r.XYZ();
    return r.XYZ() / r.w;
}

Vector3 Vector3::TransformNormal(const Vector3& v, const Matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Vector3 Vector3::Project(const Vector3& v, const Viewport& viewport, const Matrix4& projection,
                         const Matrix4& view, const Matrix4& world)
{
    const Vector3 clip = TransformCoord(v, world * view * projection);
    // Clip x and y run from -1 to 1, and y is flipped because screen rows count downwards. In an
    // 800 x 600 viewport at 0, 0, clip (0.5, 0.5) lands on (600, 150).
    return {viewport.x + (1.0f + clip.x) * viewport.width * 0.5f,
            viewport.y + (1.0f - clip.y) * viewport.height * 0.5f,
            viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

Vector3 Vector3::Unproject(const Vector3& v, const Viewport& viewport, const Matrix4& projection,
                           const Matrix4& view, const Matrix4& world)
{
    Matrix4 inverse;
    // A singular product yields the zero vector, which a caller can't tell from a real result at
    // the origin.
    if (!Matrix4::Inverse(world * view * projection, inverse))
        return Vector3();
    const float depth = viewport.maxZ - viewport.minZ;
    // The inverse of Project's mapping: x = 600 in a width of 800 gives 0.5. An axis with no
    // extent falls back to 0 instead of dividing by it.
    const Vector3 clip{
        viewport.width != 0 ? 2.0f * (v.x - viewport.x) / viewport.width - 1.0f : 0.0f,
        viewport.height != 0 ? 1.0f - 2.0f * (v.y - viewport.y) / viewport.height : 0.0f,
        depth != 0.0f ? (v.z - viewport.minZ) / depth : 0.0f};
    return TransformCoord(clip, inverse);
}

Vector4 Vector4::Normalized() const
{
    const float length = Length();
    return length > 0.0f ? *this / length : Vector4();
}

Vector4 Vector4::Transform(const Vector4& v, const Matrix4& m)
{
    Vector4 r;
    float* out = &r.x;
    // Component c is the dot product of v with column c. The sum goes into a separate r, so v is
    // read unchanged throughout.
    for (int c = 0; c < 4; ++c)
        out[c] = v.x * m.m[0][c] + v.y * m.m[1][c] + v.z * m.m[2][c] + v.w * m.m[3][c];
    return r;
}

Vector4 Vector4::Transform(const Vector3& v, const Matrix4& m)
{
    return Transform(Vector4(v, 1.0f), m);
}

} // namespace VornEngine
