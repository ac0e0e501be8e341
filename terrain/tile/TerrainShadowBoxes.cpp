// Block boxes of a tile for the shadow pass: coarse where the volume holds them whole, finer
// where it cuts them.
#include <deque>

#include "platform/math/ShapeAABB.h"
#include "platform/math/ShapeFrustum.h"
#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

// Appends to boxes without clearing it. Boxes are relative to the render origin, or in the space
// of transform if one is given, and frustum must be in that same space.
void CTerrain::GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                                const CShapeFrustum& frustum, size_t maxCount,
                                int minBlockSize) const
{
    if (m_root == nullptr)
        return;
    const TerrainView& view = TerrainView::GetInstance();
    const Vector3 offset(m_originX - view.renderOrigin.x, -view.renderOrigin.y,
                         m_originZ - view.renderOrigin.z);
    // Going breadth first handles large blocks before small ones. Reaching maxCount therefore only
    // stops further splitting: blocks still queued are added whole, and the result can exceed
    // maxCount.
    std::deque<const TerrainBlock*> queue{m_root};
    while (!queue.empty())
    {
        const TerrainBlock* block = queue.front();
        queue.pop_front();
        if (block->flags & TerrainBlock::kHole)
            continue;
        // Half the block's side: spacing 2 and stride 8 give 8. Added to the home corner it yields
        // the centre; the tile's second plan axis becomes z, and elevation becomes y.
        const float h = m_spacing * block->stride * 0.5f;
        const float* corner = &m_vertices[static_cast<size_t>(block->home) * 3];
        CShapeAABB box(Vector3(corner[0] + h, (block->maxElevation + block->minElevation) * 0.5f,
                               corner[1] + h) +
                           offset,
                       Vector3(h, (block->maxElevation - block->minElevation) * 0.5f, h));
        if (transform != nullptr)
            box.Transform(*transform, box);
        const int test = frustum.TestBox(box);
        if (test == CShapeFrustum::BOX_OUTSIDE)
            continue;
        if (boxes.size() >= maxCount || block->stride <= minBlockSize ||
            test == CShapeFrustum::BOX_INSIDE)
        {
            boxes.push_back(box);
            continue;
        }
        for (int k = 0; k < 4 && !block->IsLeaf(); ++k)
            queue.push_back(block->Child(k));
    }
}

} // namespace VornEngine
