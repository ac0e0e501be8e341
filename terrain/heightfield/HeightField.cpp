/*
 * Holds the square grid that the terrain brushes edit, with its conversion to the range 0..1 and
 * back. Create or Load fills it, Normalise stores the minimum and range, and Denormalise uses
 * those stored numbers to undo the scaling, so the two belong in a pair around an edit.
 */
#include "terrain/heightfield/HeightField.h"

#include <algorithm>

#include "terrain/heightfield/TerrainElevationReader.h"

namespace VornEngine
{

bool HeightField::Create(int n, float value, float spacing)
{
    // A refused size returns before Cleanup, so the old grid survives; a failed Load, in contrast,
    // leaves the grid empty.
    if (n <= 0 || n > TerrainElevationReader::kMaxGridSize)
        return false;
    Cleanup();
    m_width = m_height = n;
    m_spacing = spacing;
    m_heights.assign(static_cast<size_t>(n) * n, value);
    return true;
}

bool HeightField::Load(const std::string& file, float spacing)
{
    Cleanup();
    std::vector<float> grid;
    int n = 0;
    if (!TerrainElevationReader::ReadElevationFile(file, true, grid, n))
        return false;
    m_heights = std::move(grid);
    m_width = m_height = n;
    m_spacing = spacing;
    return true;
}

void HeightField::Cleanup()
{
    m_heights.clear();
    m_weights.clear();
    m_width = m_height = 0;
    m_normalised = false;
    m_min = m_max = m_range = 0;
}

void HeightField::Blend(int c, int r, float filtered)
{
    const size_t index = static_cast<size_t>(c) + static_cast<size_t>(r) * m_width;
    // Weights count only when there is one per sample; otherwise the filtered value replaces the
    // old one. With w 0.25, old 8 and filtered 4, the result is 7.
    if (m_weights.size() == m_heights.size())
    {
        const float w = m_weights[index];
        m_heights[index] = (1 - w) * m_heights[index] + w * filtered;
    }
    else
    {
        m_heights[index] = filtered;
    }
}

void HeightField::Normalise()
{
    if (m_normalised || m_heights.empty())
        return;
    const auto range = std::minmax_element(m_heights.begin(), m_heights.end());
    m_min = *range.first;
    m_max = *range.second;
    m_range = m_max - m_min;
    // A nearly flat grid would be divided by almost nothing, so its range becomes 0 and only the
    // minimum is subtracted. Otherwise heights from -10 to 30 map 10 to 0.5.
    if (m_range <= 0.0001f)
        m_range = 0;
    for (float& h : m_heights)
        h = m_range != 0 ? (h - m_min) / m_range : h - m_min;
    m_normalised = true;
}

void HeightField::Denormalise()
{
    if (!m_normalised)
        return;
    // Values that a brush pushed outside 0..1 are not clamped: with minimum -10 and range 40, 1.5
    // becomes 50.
    for (float& h : m_heights)
        h = m_range != 0 ? h * m_range + m_min : h + m_min;
    m_normalised = false;
}

} // namespace VornEngine
