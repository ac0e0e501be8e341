// The tile's per-cell triangle runs: which cell each strip and fan draws with, and where its
// triangles lie in the tile's vertex buffer.
#include <algorithm>

#include "core/globals/EngineGlobals.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "terrain/TerrainSettings.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

int CTerrain::AssignCell(float x, float y, float& column, float& row) const
{
    const int cell = GetCellIndex(x, y);
    if (cell >= 0 && m_cellsPerRow > 0)
    {
        // Cells are numbered row by row: with 8 cells a row, cell 19 is column 3, row 2. They are
        // kept as floats because WriteVertices subtracts them from fractional cell coordinates.
        column = static_cast<float>(cell % m_cellsPerRow);
        row = static_cast<float>(cell / m_cellsPerRow);
    }
    return cell;
}

// Works in two passes: the first counts triangles for each cell, then WriteVertices fills the
// buffer by those counts. Both passes must take the same strips and fans, or a cell's triangles
// would run into the next cell's range.
void CTerrain::RebuildBuffer()
{
    m_cellRuns.clear();
    auto add = [this](int cell, int triangles) { m_cellRuns[cell].count += triangles; };
    for (size_t i = 0; i < m_stripCount; ++i)
    {
        BlockStrip& strip = m_strips[i];
        if (!strip.enabled)
            continue;
        // The whole strip goes to the cell of its first vertex.
        const float* v = &m_vertices[static_cast<size_t>(strip.vertices[0]) * 3];
        strip.cell = AssignCell(v[0], v[1], strip.cellColumn, strip.cellRow);
        add(strip.cell, strip.count - 2);
    }
    for (size_t i = 0; i < m_fanCount; ++i)
    {
        BlockFan& fan = m_fans[i];
        // The lowest x and lowest y form the corner of the fan's bounding rectangle, so the chosen
        // cell does not depend on the order of the fan's vertices.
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
    // The map is walked in ascending cell order, so the run of cell -1 comes first. Counts of 4,
    // 10 and 6 for cells -1, 0 and 2 give starts of 0, 4 and 14 and a total of 20.
    int first = 0;
    for (auto& entry : m_cellRuns)
    {
        entry.second.first = first;
        first += entry.second.count;
    }
    m_triangleCount = first;
    if (m_triangleCount < 1)
        return;
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (device == nullptr)
        return; // no device: the runs stand, nothing is drawn
    const bool lit = TerrainSettings::GetInstance().lighting;
    const uint32_t bytes = static_cast<uint32_t>(m_triangleCount) * 3 * VertexStride(lit);
    void* data = nullptr;
    // A buffer that is already large enough is reused. A change of lighting forces a new one
    // whatever its size, because the vertex layout differs.
    if (!m_buffer || m_bufferBytes < bytes || m_bufferLit != lit)
    {
        // The size is zeroed together with the release, so a failed creation leaves no stale size
        // and the next call tries again.
        m_buffer = nullptr;
        m_bufferBytes = 0;
        if (device->CreateVertexBuffer(bytes, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                       VertexFormatCode(lit), ResourcePool::Default,
                                       m_buffer) != RENDER_OK)
        {
            m_buffer = nullptr;
            m_triangleCount = 0;
            return;
        }
        m_bufferBytes = bytes;
        m_bufferLit = lit;
    }
    if (m_buffer->Lock(0, bytes, &data, LOCK_DISCARD) != RENDER_OK || data == nullptr)
    {
        m_triangleCount = 0;
        return;
    }
    // Must come before WriteVertices, which writes a straight-up normal for each vertex when the
    // normals do not match the vertex array in size.
    if (lit)
        ComputeNormals(false);
    WriteVertices(static_cast<float*>(data), lit);
    m_buffer->Unlock();
}

uint32_t CTerrain::VertexStride(bool lit)
{
    // Three floats of position and two texture coordinate pairs make 7 x 4 = 28 bytes; a normal
    // adds 12. WriteVertices has to write exactly this many floats a vertex.
    return lit ? 40 : 28;
}

uint32_t CTerrain::VertexFormatCode(bool lit)
{
    return lit ? (VF_XYZ | VF_NORMAL | VF_TEX2) : (VF_XYZ | VF_TEX2);
}

void CTerrain::WriteVertices(float* out, bool lit) const
{
    const int floats = lit ? 10 : 7;
    // The next triangle of each cell, at index cell + 1 (the strips outside every cell first).
    std::vector<int> cursor(m_cells.size() + 1, 0);
    for (const auto& entry : m_cellRuns)
        if (entry.first + 1 < static_cast<int>(cursor.size()))
            cursor[static_cast<size_t>(entry.first + 1)] = entry.second.first;
    // Turns grid columns into cell units. With 8 cells over 257 vertices the factor is 1/32, so
    // grid column 40 in cell column 1 gets u = 40/32 - 1 = 0.25 and 16 x 0.25 = 4 in the second
    // pair.
    const float perRow = static_cast<float>(m_cellsPerRow) / (m_width - 1);
    const float perColumn = static_cast<float>(m_cellsPerColumn) / (m_height - 1);
    const float across = 1.0f / (m_width - 1), down = 1.0f / (m_height - 1);
    const bool normals = lit && m_normals.size() == m_vertices.size();
    auto vertex = [&](float* o, int32_t v, int cell, float cellColumn, float cellRow)
    {
        // Tile vertices store elevation third while the buffer wants it second, hence the swapped
        // indices here and for the normal.
        const float* p = &m_vertices[static_cast<size_t>(v) * 3];
        *o++ = p[0] + m_renderOffset.x;
        *o++ = p[2] + m_renderOffset.y;
        *o++ = p[1] + m_renderOffset.z;
        if (lit)
        {
            const float* n = normals ? &m_normals[static_cast<size_t>(v) * 3] : nullptr;
            *o++ = n ? n[0] : 0;
            *o++ = n ? n[2] : 1;
            *o++ = n ? n[1] : 0;
        }
        const int r = v / m_width;
        const float column = static_cast<float>(v - r * m_width), row = static_cast<float>(r);
        float u, t;
        if (cell >= 0)
        {
            u = column * perRow - cellColumn;
            t = row * perColumn - cellRow;
            *o++ = u;
            *o++ = t;
            *o++ = 16 * u;
            *o++ = 16 * t;
        }
        else
        {
            u = column * across;
            t = row * down;
            *o++ = u;
            *o++ = t;
            *o++ = u;
            *o++ = t;
        }
    };
    auto triangle = [&](int cell, float cellColumn, float cellRow, int32_t a, int32_t b, int32_t c)
    {
        // Strips and fans of different cells arrive interleaved; each cell's cursor keeps its
        // triangles together. Triangle 4 of an unlit buffer starts at float 4 x 3 x 7 = 84.
        float* o = out + static_cast<size_t>(cursor[static_cast<size_t>(cell + 1)]++) * 3 * floats;
        vertex(o, a, cell, cellColumn, cellRow);
        vertex(o + floats, b, cell, cellColumn, cellRow);
        vertex(o + 2 * floats, c, cell, cellColumn, cellRow);
    };
    for (size_t i = 0; i < m_stripCount; ++i)
    {
        const BlockStrip& s = m_strips[i];
        if (s.enabled)
            ForEachTriangle(s, [&](int32_t a, int32_t b, int32_t c)
                            { triangle(s.cell, s.cellColumn, s.cellRow, a, b, c); });
    }
    for (size_t i = 0; i < m_fanCount; ++i)
    {
        const BlockFan& f = m_fans[i];
        ForEachTriangle(f, [&](int32_t a, int32_t b, int32_t c)
                        { triangle(f.cell, f.cellColumn, f.cellRow, a, b, c); });
    }
}

} // namespace VornEngine
