#pragma once

#include <string>
#include <vector>

namespace VornEngine
{

// A square grid of heights copied out of the terrain for editing: sample (column c, row r) is
// at c + r * width. The brushes work on it in a space normalised to 0..1 (Normalise), then
// it is turned back (Denormalise) and written into the tiles.
class HeightField
{
public:
    // False when n <= 0 (or too large); an n x n grid filled with value.
    bool Create(int n, float value, float spacing);
    // Reads an elevation file (bottom row first for image files); false when it cannot.
    bool Load(const std::string& file, float spacing);
    void Cleanup();

    int GetSize() const { return m_width; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsEmpty() const { return m_heights.empty(); }
    float Get(int c, int r) const { return m_heights[c + r * m_width]; }
    void Set(int c, int r, float value) { m_heights[c + r * m_width] = value; }
    // Writes new = (1 - w) old + w filtered when weights exist.
    void Blend(int c, int r, float filtered);
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    float GetMin() const { return m_min; }
    float GetMax() const { return m_max; }
    float GetRange() const { return m_range; }
    bool IsNormalised() const { return m_normalised; }
    std::vector<float>& GetHeights() { return m_heights; }
    const std::vector<float>& GetHeights() const { return m_heights; }
    // Optional per-sample weights of the filters (none by default).
    std::vector<float>& GetWeights() { return m_weights; }

    void Normalise();
    void Denormalise();

private:
    float m_min = 0, m_max = 0, m_range = 0;
    bool m_normalised = false;
    int m_width = 0, m_height = 0;
    float m_spacing = 1.0f;
    std::vector<float> m_heights;
    std::vector<float> m_weights;
};

} // namespace VornEngine
