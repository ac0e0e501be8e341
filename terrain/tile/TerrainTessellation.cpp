// Tessellation: the per-view block decisions, the shared-edge step between tiles and the fans
// that stitch coarse blocks to finer neighbours.
#include <algorithm>
#include <deque>

#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

// Tile-local, with elevation in z. The far corner lies stride rows and stride columns on: with
// m_width 17, home 0 and stride 4 it is vertex 4 * 18 = 72, row 4, column 4.
CShapeBox CTerrain::BlockBox(const TerrainBlock& block) const
{
    const float* lo = &m_vertices[static_cast<size_t>(block.home) * 3];
    const float* hi =
        &m_vertices[(static_cast<size_t>(block.home) + block.stride * (m_width + 1)) * 3];
    return CShapeBox(Vector3(lo[0], lo[1], block.minElevation),
                     Vector3(hi[0], hi[1], block.maxElevation));
}

// Takes tile-local plan coordinates and swaps elevation into y. Relies on m_renderOffset, which
// DecideBlocks sets for the current view. On false, screen is left untouched.
bool CTerrain::ProjectToScreen(float x, float y, float elevation, Vector3& screen) const
{
    const TerrainView& view = TerrainView::GetInstance();
    const Vector3 p(x + m_renderOffset.x, elevation + m_renderOffset.y, y + m_renderOffset.z);
    const Vector4 clip = Vector4::Transform(p, view.viewProjection);
    // Written as a negation so that a NaN is rejected as well.
    if (!(clip.w > 0))
        return false;
    screen =
        Vector3((clip.x / clip.w + 1) * view.viewportWidth * 0.5f,
                (clip.y / clip.w + 1) * view.viewportHeight * 0.5f, (clip.z / clip.w + 1) * 0.5f);
    return true;
}

bool CTerrain::IsBlockVisible(const CShapeBox& box) const
{
    Vector3 corners[8];
    for (int k = 0; k < 8; ++k)
    {
        const float x = (k & 1) ? box.max.x : box.min.x;
        const float y = (k & 2) ? box.max.y : box.min.y;
        const float e = (k & 4) ? box.max.z : box.min.z;
        corners[k] = Vector3(x, e, y) + m_renderOffset;
    }
    return TerrainView::GetInstance().CullPointsWithFrustum(corners, 8);
}

// Compares in plan only, so the eye's height does not matter. The box is widened by
// m_highResRadius on each side, and points exactly on that border count as outside.
bool CTerrain::IsEyeNear(const CShapeBox& box) const
{
    return m_eyeX > box.min.x - m_highResRadius && m_eyeX < box.max.x + m_highResRadius &&
           m_eyeY > box.min.y - m_highResRadius && m_eyeY < box.max.y + m_highResRadius;
}

// Slots are reused from view to view, hence the reset; m_stripCount, not the vector's size, tells
// how many are live. The returned reference holds only until the next AddStrip, which may resize
// the vector.
BlockStrip& CTerrain::AddStrip()
{
    if (m_stripCount >= m_strips.size())
        m_strips.resize(m_stripCount + 100);
    BlockStrip& strip = m_strips[m_stripCount++];
    strip = BlockStrip();
    strip.enabled = 1;
    return strip;
}

// Draws the block coarsely as two triangles and marks its corners in m_enabled. Those marks are
// how StitchBlock later notices that a finer block touches a coarser one's edge.
void CTerrain::DrawBlockStrip(TerrainBlock& block)
{
    const int s = block.stride, W = m_width;
    const int32_t corners[4] = {block.home, block.home + s * W, block.home + s,
                                block.home + s * W + s};
    BlockStrip& strip = AddStrip();
    for (int k = 0; k < 4; ++k)
    {
        strip.vertices[k] = corners[k];
        m_enabled[corners[k]] = 1;
    }
    strip.count = 4;
    block.stripIndex = static_cast<int32_t>(m_stripCount - 1);
}

// Uses all nine vertices of a leaf in two strips, eight triangles in all. With m_width 17 and home
// 0 the first strip is 0, 17, 1, 18, 2, 19. The stripIndex of -1 keeps BuildFans from replacing
// these strips.
void CTerrain::DrawLeafFull(TerrainBlock& block)
{
    const int W = m_width;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_enabled[block.home + c + r * W] = 1;
    for (int r = 0; r < 2; ++r)
    {
        BlockStrip& strip = AddStrip();
        for (int c = 0; c < 3; ++c)
        {
            strip.vertices[2 * c] = block.home + c + r * W;
            strip.vertices[2 * c + 1] = block.home + c + (r + 1) * W;
        }
        strip.count = 6;
    }
    block.stripIndex = -1;
}

// Returns true when the children must be decided instead. A hole or an invisible block ends with
// neither kDrawn nor kRefined, so BuildFans passes over it and everything below it.
bool CTerrain::DecideBlock(TerrainBlock& block)
{
    block.stripIndex = -1;
    block.flags &= ~(TerrainBlock::kDrawn | TerrainBlock::kRefined);
    if (block.flags & TerrainBlock::kHole)
        return false;
    const CShapeBox box = BlockBox(block);
    if (!IsBlockVisible(box))
        return false;
    const bool near = IsEyeNear(box);
    bool refine;
    // The budget is soft. Once it is spent, only blocks above m_maxBlockSize are still split, and
    // other visible blocks become plain strips, so the count can go past it without leaving gaps.
    if (m_stripCount < m_stripBudget)
    {
        refine = block.stride > m_maxBlockSize || near;
        if (!refine)
        {
            const float cx = box.min.x + (box.max.x - box.min.x) * 0.5f;
            const float cy = box.min.y + (box.max.y - box.min.y) * 0.5f;
            Vector3 a, b;
            // A corner in or behind the eye plane has no screen point: refine.
            refine = !ProjectToScreen(cx, cy, block.minElevation, a) ||
                     !ProjectToScreen(cx, cy, block.maxElevation, b);
            if (!refine)
            {
                const float dx = a.x - b.x, dy = a.y - b.y;
                // The block's height range at its centre is measured in pixels and compared
                // squared: with a threshold of 25, a 5 pixel range stays coarse and a 6 pixel one
                // is refined. The negated test also refines on NaN.
                refine = !(m_detailThreshold >= dx * dx + dy * dy);
            }
        }
        // A leaf has no children to hand over to, so refining it means drawing its full vertex
        // grid here and reporting it as drawn.
        if (refine && block.IsLeaf())
        {
            DrawLeafFull(block);
            refine = false;
        }
        else if (!refine)
        {
            DrawBlockStrip(block);
        }
    }
    else
    {
        refine = block.stride > m_maxBlockSize && !block.IsLeaf();
        if (!refine)
            DrawBlockStrip(block);
    }
    if (refine)
    {
        block.flags |= TerrainBlock::kRefined;
        return true;
    }
    block.flags |= TerrainBlock::kDrawn;
    m_lowestVisible = std::min(m_lowestVisible, block.minElevation);
    if (near)
        m_highDetailBox.Extend(box);
    return false;
}

// Starts a new view. The offset and the eye position must be set before the loop, as the
// visibility, projection and nearness tests read them.
void CTerrain::DecideBlocks()
{
    const TerrainView& view = TerrainView::GetInstance();
    m_renderOffset = Vector3(m_originX - view.renderOrigin.x, -view.renderOrigin.y,
                             m_originZ - view.renderOrigin.z);
    m_eyeX = view.eye.x - m_originX;
    m_eyeY = view.eye.z - m_originZ;
    m_stripCount = 0;
    m_fanCount = 0;
    m_lowestVisible = 1e9f;
    m_highDetailBox.SetEmpty();
    if (m_root == nullptr)
        return;
    // Flags left from the last view would keep fans of vertices no block uses any more.
    std::fill(m_enabled.begin(), m_enabled.end(), uint8_t(0));
    // Breadth first, so the strip budget is spent evenly over the tile rather than on the first
    // corner visited.
    std::deque<TerrainBlock*> queue{m_root};
    while (!queue.empty())
    {
        TerrainBlock* block = queue.front();
        queue.pop_front();
        if (DecideBlock(*block))
            for (int k = 0; k < 4; ++k)
                queue.push_back(block->Child(k));
    }
}

// Copies vertex marks one way, from the neighbour to this tile, so a shared edge needs a call on
// each tile. It belongs after DecideBlocks of both tiles, which clears the marks, and before
// BuildFans, which reads them.
void CTerrain::SetEdgeFromNeighbour(const CTerrain* neighbour, int side)
{
    if (neighbour == nullptr || neighbour == this || neighbour->m_width != m_width ||
        neighbour->m_height != m_height || m_enabled.empty() || neighbour->m_enabled.empty())
        return;
    const int W = m_width, H = m_height;
    const std::vector<uint8_t>& from = neighbour->m_enabled;
    // Each run: this tile's first vertex and step, the neighbour's first vertex, the length.
    int mine = 0, theirs = 0, step = 1, length = 1;
    switch (side)
    {
    case 0: // +j: my last row is its first
        // With 17 by 17 vertices, my vertices 272 to 288 are paired with the neighbour's 0 to 16.
        mine = (H - 1) * W, theirs = 0, step = 1, length = W;
        break;
    case 2: // +i: my last column is its first
        mine = W - 1, theirs = 0, step = W, length = H;
        break;
    case 4: // -j
        mine = 0, theirs = (H - 1) * W, step = 1, length = W;
        break;
    case 6: // -i
        mine = 0, theirs = W - 1, step = W, length = H;
        break;
    case 1: // +i +j
        mine = H * W - 1, theirs = 0;
        break;
    case 3: // +i -j
        mine = W - 1, theirs = (H - 1) * W;
        break;
    case 5: // -i -j
        mine = 0, theirs = H * W - 1;
        break;
    case 7: // -i +j
        mine = (H - 1) * W, theirs = W - 1;
        break;
    default:
        return;
    }
    // Merging with OR keeps the marks this tile's own blocks have set. Diagonal neighbours share
    // one vertex and keep the length of 1.
    for (int k = 0; k < length; ++k)
        m_enabled[mine + k * step] |= from[theirs + k * step];
}

// Splits a long border over several fans round the same centre. A closed border of 17 vertices
// gives fans of 7, 7 and 2 triangles, which together make the 16 needed.
void CTerrain::AddFan(const TerrainBlock& block, const std::vector<int32_t>& border)
{
    const int32_t centre = block.home + block.stride / 2 * (m_width + 1);
    BlockFan* fan = nullptr;
    auto start = [&](int32_t first)
    {
        if (m_fanCount >= m_fans.size())
            m_fans.resize(m_fanCount + 100);
        fan = &m_fans[m_fanCount++];
        *fan = BlockFan();
        fan->vertices[0] = centre;
        fan->vertices[1] = first;
        fan->count = 2;
    };
    for (size_t k = 0; k < border.size(); ++k)
    {
        if (fan == nullptr)
        {
            start(border[k]);
            continue;
        }
        // Nine entries are the centre and eight border vertices. Repeating the last one avoids a
        // missing triangle between the two fans; it is passed by value because start may resize
        // m_fans and move the old fan.
        if (fan->count == 9)
            start(fan->vertices[8]); // the next fan goes on from the last border vertex
        fan->vertices[fan->count++] = border[k];
    }
    // A centre with a single border vertex forms no triangle, so its slot is given back.
    if (fan != nullptr && fan->count < 3)
        --m_fanCount;
}

// Expects a drawn block with a four-vertex strip. Corners are left out of the first test because
// the block marks them itself; only a mark strictly between them calls for a fan.
void CTerrain::StitchBlock(const TerrainBlock& block, std::vector<int32_t>& border)
{
    const int s = block.stride, W = m_width, home = block.home;
    auto at = [&](int c, int r) { return home + c + r * W; };
    bool inside = false;
    for (int k = 1; k < s && !inside; ++k)
        inside = m_enabled[at(k, 0)] || m_enabled[at(0, k)] || m_enabled[at(k, s)] ||
                 m_enabled[at(s, k)];
    if (!inside)
        return;
    // Disabled rather than erased, so the stripIndex values of other blocks stay valid.
    m_strips[block.stripIndex].enabled = 0;
    border.clear();
    auto take = [&](int c, int r)
    {
        if (m_enabled[at(c, r)])
            border.push_back(at(c, r));
    };
    // The walk goes round all four edges and ends on the corner it began with, which closes the
    // fan. Its direction gives the fan triangles the same winding as the strip they replace.
    for (int c = s; c >= 0; --c)
        take(c, 0);
    for (int r = 1; r <= s; ++r)
        take(0, r);
    for (int c = 1; c <= s; ++c)
        take(c, s);
    for (int r = s - 1; r >= 0; --r)
        take(s, r);
    AddFan(block, border);
}

void CTerrain::BuildFans()
{
    m_fanCount = 0;
    if (m_root == nullptr)
        return;
    std::vector<int32_t> border;
    std::vector<const TerrainBlock*> stack{m_root};
    while (!stack.empty())
    {
        const TerrainBlock* block = stack.back();
        stack.pop_back();
        if (block->flags & TerrainBlock::kRefined)
        {
            // Pushed in reverse so that child 0 is popped first.
            for (int k = 3; k >= 0; --k)
                stack.push_back(block->Child(k));
        }
        else if ((block->flags & TerrainBlock::kDrawn) && block->stripIndex >= 0 &&
                 m_strips[block->stripIndex].count == 4)
        {
            StitchBlock(*block, border);
        }
    }
}

// The order matters: fans need the marks of all decided blocks, and the buffer needs the final
// strips and fans. The result is two per strip and does not include fans.
int CTerrain::Tessellate()
{
    DecideBlocks();
    BuildFans();
    RebuildBuffer();
    return static_cast<int>(2 * m_stripCount);
}

// Gives three vertex indices per triangle. Strips replaced by fans are skipped, otherwise their
// area would be covered twice.
void CTerrain::GetTriangles(std::vector<int32_t>& out) const
{
    out.clear();
    auto add = [&out](int32_t a, int32_t b, int32_t c) { out.insert(out.end(), {a, b, c}); };
    for (size_t i = 0; i < m_stripCount; ++i)
        if (m_strips[i].enabled)
            ForEachTriangle(m_strips[i], add);
    for (size_t i = 0; i < m_fanCount; ++i)
        ForEachTriangle(m_fans[i], add);
}

} // namespace VornEngine
