/*
 * Hands out space in a growable vertex array, and tests or projects points with the stored planes
 * and view matrices.
 */
#include "platform/math/FrustumCuller.h"

#include <algorithm>

namespace VornEngine
{

CFrustumCuller::CFrustumCuller(int capacity)
    : m_capacity(std::max(capacity, 0)), m_vertices(new Vector3[std::max(capacity, 0)])
{
}

Vector3* CFrustumCuller::AllocVertices(int count)
{
    for (;;)
    {
        // The comparison is strict, so a request that would exactly fill the store grows it: with
        // capacity 10, 7 used and 3 asked, it becomes 32010. Growth moves the used vertices, and
        // pointers from earlier calls then dangle.
        if (m_used + count < m_capacity)
            return m_vertices.get() + m_used;
        if (!m_vertices || count < 0)
            return nullptr;
        const int grown = m_capacity + kGrowStep;
        std::unique_ptr<Vector3[]> store(new Vector3[grown]);
        std::copy(m_vertices.get(), m_vertices.get() + m_used, store.get());
        m_vertices = std::move(store);
        m_capacity = grown;
    }
}

bool CFrustumCuller::TestPoints(const Vector3* points, int count) const
{
    for (const CShapePlane& plane : planes)
    {
        bool anyInside = false;
        for (int i = 0; i < count && !anyInside; ++i)
            anyInside = plane.Distance(points[i]) < 0;
        // One plane with no point inside rejects the whole set; a count of 0 is therefore rejected
        // too.
        if (!anyInside)
            return false;
    }
    return true;
}

Vector3 CFrustumCuller::ProjectPoint(const Vector3& point, const Matrix4& world) const
{
    return Vector3::Project(point, viewport, projection, view, world);
}

} // namespace VornEngine
