/*
 * Keeps the camera state shared by the terrain and tests points against its frustum, which
 * SetCamera must have filled first.
 */
#include "terrain/TerrainView.h"

namespace VornEngine
{

TerrainView& TerrainView::GetInstance()
{
    static TerrainView view;
    return view;
}

void TerrainView::SetCamera(const Matrix4& view, const Matrix4& projection, float width,
                            float height, const Vector3& origin)
{
    viewProjection = view * projection;
    frustum.SetFromMatrix(viewProjection);
    viewportWidth = width;
    viewportHeight = height;
    renderOrigin = origin;
    Matrix4 inverse;
    // The inverse view's translation is the camera position relative to the render origin, so the
    // origin is added back. A view without an inverse leaves the old eye in place.
    if (Matrix4::Inverse(view, inverse))
        eye = inverse.GetTranslation() + origin;
}

bool TerrainView::CullPointsWithFrustum(const Vector3* points, int count) const
{
    // Rejects only when one plane has no point strictly inside, so a shape outside near a corner
    // may still pass. With no points the result is false.
    for (const CShapePlane& plane : frustum.planes)
    {
        bool inside = false;
        for (int k = 0; k < count && !inside; ++k)
            inside = plane.Distance(points[k]) > 0;
        if (!inside)
            return false;
    }
    return true;
}

} // namespace VornEngine
