#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/Shapes.h"
#include "platform/math/Viewport.h"

#include <memory>

namespace VornEngine
{

// The five-plane volume between a light and the near plane that model drawing fills each
// frame, with a growable vertex store for shadow-volume building. Normals point out of the
// volume: a point is inside a plane when its distance is negative.
class CFrustumCuller
{
public:
    static constexpr int kGrowStep = 32000;

    CFrustumCuller() = default;
    explicit CFrustumCuller(int capacity);
    CFrustumCuller(const CFrustumCuller&) = delete;
    CFrustumCuller& operator=(const CFrustumCuller&) = delete;

    // Room for count vertices at the used count (the caller then commits them with
    // CommitVertices); the store grows by kGrowStep when full. Null when it has no store.
    Vector3* AllocVertices(int count);
    void CommitVertices(int count) { m_used += count; }
    void ResetVertices() { m_used = 0; }
    int GetUsedCount() const { return m_used; }
    int GetCapacity() const { return m_capacity; }
    Vector3* GetVertices() { return m_vertices.get(); }

    // False when all points lie on the outer (non-negative) side of one plane.
    bool TestPoints(const Vector3* points, int count) const;
    // The point's screen position through the stored viewport, projection and view.
    Vector3 ProjectPoint(const Vector3& point, const Matrix4& world) const;

    // 0 no volume, 1 side faces only, 2 side faces with front caps.
    int mode = 0;
    CShapePlane planes[5];
    Viewport viewport;
    Matrix4 projection = Matrix4::Identity();
    Matrix4 view = Matrix4::Identity();

private:
    int m_capacity = 0;
    std::unique_ptr<Vector3[]> m_vertices;
    int m_used = 0;
};

} // namespace VornEngine
