#pragma once

#include "scene/objects/BaseObject.h"

namespace VornEngine
{

// The oriented box a mesh asset keeps so that the objects drawing it are culled and picked by
// the mesh's real extents: its corners come from the mesh's bounding box, its world matrix and
// position from the object last updated.
class CBoxClippingObject : public CBaseObject
{
public:
    int GetType() override { return TYPE_BOX; }
    void GetRenderVertices(Vector3* out, int* count) override;
    void GetPosition(Vector3& out) override { out = m_position; }
    void GetOBB(CShapeOBB& out) override;

    void SetBox(const Vector3& minimum, const Vector3& maximum);
    const Vector3& GetMinimum() const { return m_min; }
    const Vector3& GetMaximum() const { return m_max; }
    const Matrix4& GetWorldMatrix() const { return m_world; }
    // W = local x rotation about Y by facing, moved by position; the box's position is the
    // bottom centre of its transformed corners and its radius half their distance.
    void Update(const Matrix4& local, const Vector3& position, float facing);

private:
    Vector3 m_min, m_max;
    Vector3 m_position;
    Matrix4 m_world = Matrix4::Identity();
};

} // namespace VornEngine
