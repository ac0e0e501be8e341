#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/ShapeFrustum.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

// The camera record every tile's tessellation reads: written by the global terrain's update
// (or by a caller that drives the tiles itself) each time the view changes. Positions the
// matrix sees are world positions minus the render origin.
struct TerrainView
{
    Matrix4 viewProjection = Matrix4::Identity();
    // The culling volume; SetCamera builds it from the view-projection matrix.
    CShapeFrustum frustum;
    float viewportWidth = 1;
    float viewportHeight = 1;
    Vector3 eye;          // world coordinates
    Vector3 renderOrigin; // world coordinates

    static TerrainView& GetInstance();

    // Matrices of a camera that looks from eye (world coordinates) with everything drawn
    // relative to renderOrigin.
    void SetCamera(const Matrix4& view, const Matrix4& projection, float width, float height,
                   const Vector3& renderOrigin);

    // False only when every point lies on the outer side of one of the frustum's planes
    // (render-relative world axes).
    bool CullPointsWithFrustum(const Vector3* points, int count) const;
};

} // namespace VornEngine
