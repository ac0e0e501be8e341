#pragma once

#include <cstdint>
#include <vector>

namespace VornEngine
{

// The radial brush that paints detail masks: a width x width falloff mask, 255 at the centre
// down to 0 at the rim.
class TerrainBrush
{
public:
    explicit TerrainBrush(int width = 20) { SetWidth(width); }

    // The process-wide brush of the global terrain.
    static TerrainBrush& GetGlobal();

    // At least 1; rebuilds the mask only when the width changes.
    void SetWidth(int width);
    int GetWidth() const { return m_width; }
    uint8_t GetValue(int i, int j) const { return m_mask[i + j * m_width]; }

    float factor = 1.0f;
    float intensity = 1.0f;
    bool erase = false;

private:
    void BuildMask();

    int m_width = 0;
    std::vector<uint8_t> m_mask;
};

} // namespace VornEngine
