/*
 * Keeps a box given by two local corners and places it in the world for culling, picking and line
 * drawing. SetBox stores the corners and Update derives the world matrix, position and radius from
 * them, so Update has to follow SetBox before those values fit the new corners. The vertex and
 * oriented-box queries then read the stored corners and matrix.
 */
#include "scene/objects/BoxClippingObject.h"

#include "scene/SceneServices.h"

#include <cmath>

namespace VornEngine
{

void CBoxClippingObject::SetBox(const Vector3& minimum, const Vector3& maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void CBoxClippingObject::Update(const Matrix4& local, const Vector3& position, float facing)
{
    // The turn is applied before the position is added, so an offset inside local swings round
    // with the facing.
    m_world = local * Matrix4::RotationY(facing);
    m_world.SetTranslation(m_world.GetTranslation() + position);
    const Vector3 a = Vector3::TransformCoord(m_min, m_world);
    const Vector3 b = Vector3::TransformCoord(m_max, m_world);
    // Opposite corners stay opposite under the transform, so the midpoint of these two is the
    // middle of the box.
    m_position = Vector3((a.x + b.x) / 2, (a.y + b.y) / 2 - GetHeight() / 2, (a.z + b.z) / 2);
    const float q = (b - a).LengthSq();
    SetRadius(q > 0.001f ? std::sqrt(q) / 2 : q);
}

void CBoxClippingObject::GetRenderVertices(Vector3* out, int* count)
{
    Matrix4 w = m_world;
    // Only the copy is shifted to the render origin; m_world stays in world coordinates for
    // GetOBB.
    w.SetTranslation(w.GetTranslation() - ISceneServices::Get().GetRenderOrigin());
    const Vector3 corners[8] = {{m_min.x, m_min.y, m_min.z}, {m_min.x, m_min.y, m_max.z},
                                {m_max.x, m_min.y, m_max.z}, {m_max.x, m_min.y, m_min.z},
                                {m_min.x, m_max.y, m_min.z}, {m_min.x, m_max.y, m_max.z},
                                {m_max.x, m_max.y, m_max.z}, {m_max.x, m_max.y, m_min.z}};
    for (int i = 0; i < 8; ++i)
        out[i] = Vector3::TransformCoord(corners[i], w);
    *count = 8;
}

void CBoxClippingObject::GetOBB(CShapeOBB& out)
{
    GetObjectCenter(out.center);
    const Vector3 half = (m_max - m_min) * 0.5f;
    float* extents[3] = {&out.extents.x, &out.extents.y, &out.extents.z};
    const float halves[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i)
    {
        // Each row holds one box axis times its scale. A row (0, 0, 2) with a half size of 1.5
        // gives an extent of 3 and the axis (0, 0, 1), which keeps scaling out of the rotation.
        const Vector3 row(m_world.m[i][0], m_world.m[i][1], m_world.m[i][2]);
        *extents[i] = row.Length() * halves[i];
        const Vector3 axis = row.Normalized();
        out.rotation.m[i][0] = axis.x;
        out.rotation.m[i][1] = axis.y;
        out.rotation.m[i][2] = axis.z;
    }
}

} // namespace VornEngine
