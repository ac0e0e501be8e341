/*
 * Computes the brush's falloff mask, which is rebuilt as a whole whenever SetWidth sees a new
 * width.
 */
#include "terrain/texture/TerrainBrush.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

TerrainBrush& TerrainBrush::GetGlobal()
{
    static TerrainBrush brush(20);
    return brush;
}

void TerrainBrush::SetWidth(int width)
{
    width = std::max(1, width);
    if (width == m_width)
        return;
    m_width = width;
    BuildMask();
}

void TerrainBrush::BuildMask()
{
    m_mask.assign(static_cast<size_t>(m_width) * m_width, 0);
    const float half = static_cast<float>(m_width / 2);
    for (int j = 0; j < m_width; ++j)
    {
        for (int i = 0; i < m_width; ++i)
        {
            // For width 20, half is 10: pixel (10, 10) gives 255, (5, 10) gives 127, and corner
            // (0, 0) falls below 0 and is clamped. Width 1 has half 0 and skips the division.
            float value = half > 0 ? 1 - std::hypot(i - half, j - half) / half : 1.0f;
            value = std::clamp(value, 0.0f, 1.0f);
            m_mask[i + j * m_width] = static_cast<uint8_t>(value * 255);
        }
    }
}

} // namespace VornEngine
