// The tile's per-cell triangle runs: which cell each strip and fan draws with, and where its
// triangles lie in the tile's vertex buffer.
#include <algorithm>

#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

int CTerrain::AssignCell(float x, float y, float& column, float& row) const
{
    const int cell = GetCellIndex(x, y);
    if (cell >= 0 && m_cellsPerRow > 0)
    {
        column = static_cast<float>(cell % m_cellsPerRow);
        row = static_cast<float>(cell / m_cellsPerRow);
    }
    return cell;
}

void CTerrain::RebuildBuffer()
{
    m_cellRuns.clear();
    auto add = [this](int cell, int triangles) { m_cellRuns[cell].count += triangles; };
    for (size_t i = 0; i < m_stripCount; ++i)
    {
        BlockStrip& strip = m_strips[i];
        if (!strip.enabled)
            continue;
        const float* v = &m_vertices[static_cast<size_t>(strip.vertices[0]) * 3];
        strip.cell = AssignCell(v[0], v[1], strip.cellColumn, strip.cellRow);
        add(strip.cell, strip.count - 2);
    }
    for (size_t i = 0; i < m_fanCount; ++i)
    {
        BlockFan& fan = m_fans[i];
        float x = 1e30f, y = 1e30f;
        for (int k = 0; k < fan.count; ++k)
        {
            const float* v = &m_vertices[static_cast<size_t>(fan.vertices[k]) * 3];
            x = std::min(x, v[0]);
            y = std::min(y, v[1]);
        }
        fan.cell = AssignCell(x, y, fan.cellColumn, fan.cellRow);
        add(fan.cell, fan.count - 2);
    }
    int first = 0;
    for (auto& entry : m_cellRuns)
    {
        entry.second.first = first;
        first += entry.second.count;
    }
    m_triangleCount = first;
}

} // namespace VornEngine
