#pragma once

#include "terrain/heightfield/HeightField.h"

namespace VornEngine
{

// The terrain brushes on one height field. Centres and radii are in the normalised square
// 0..1 of both axes; a radius in samples is the normalised radius times the side. Every filter
// does nothing when an argument is out of its range, and none writes a height that is not
// finite.
class TerrainFilters
{
public:
    HeightField& GetHeightField() { return m_field; }

    // mode 0 raises samples below the level, 1 lowers those above it, 2 moves every sample.
    void Flatten(int mode, float level, float proportion, float cx, float cy, float radius);
    void GaussianHill(float cx, float cy, float radius, float height, float sharpness,
                      float smoothFactor);
    void RadialScale(float cx, float cy, float height, float innerRadius, float outerRadius,
                     float smoothFactor, int repeats);
    void Roughen_Smooth(bool roughen, bool bigGrid, float factor);
    // operation 0 A + B, 1 A - B, 2 (B + 1)(A + 1), 3 (A + 1) / (B + 1), 4 min, 5 max.
    void MergeHeightField(const HeightField& first, const HeightField& second, float weight1,
                          float weight2, int operation);
    void SmoothBorder(float value, int width);

    // -1 when (c, r) or radius is out of range, or no neighbour exists.
    float SumNeighbours(int c, int r, int radius) const;
    float AverageNeighbours(int c, int r, int radius) const;

private:
    HeightField m_field;
};

} // namespace VornEngine
