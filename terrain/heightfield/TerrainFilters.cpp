/*
 * Applies brushes and whole-grid filters to the single height field held in m_field. A method
 * first checks its arguments and returns without a word when one is out of range, then walks
 * either a clipped window round the centre or the whole grid, row by row. Heights are read and
 * written in place, so calls add up and their order matters. Every write goes through WriteFinite.
 * The windowed brushes measure distance in samples, while their centres and radii arrive as
 * fractions of the side.
 */
#include "terrain/heightfield/TerrainFilters.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{
namespace
{
// NaN fails both comparisons, so this also rejects it without a separate finite check.
bool InUnit(float v)
{
    return v >= 0.0f && v <= 1.0f;
}

bool Finite(float v)
{
    return std::isfinite(v);
}

// The clipped sample window of a normalised centre and radius.
struct Window
{
    // First and last column and row, all inclusive. The window is empty when a first index exceeds
    // its last.
    int c0, c1, r0, r1;
};

Window ClippedWindow(const HeightField& f, float cx, float cy, float radius)
{
    const float x0 = std::max(0.0f, cx - radius), x1 = std::min(1.0f, cx + radius);
    const float y0 = std::max(0.0f, cy - radius), y1 = std::min(1.0f, cy + radius);
    Window w;
    w.c0 = static_cast<int>(x0 * f.GetWidth());
    w.c1 = std::min(f.GetWidth() - 1, static_cast<int>(x1 * f.GetWidth()));
    w.r0 = static_cast<int>(y0 * f.GetHeight());
    w.r1 = std::min(f.GetHeight() - 1, static_cast<int>(y1 * f.GetHeight()));
    return w;
}

// A NaN or infinite result is dropped and the sample keeps its old height. The callers rely on
// this for overflow and for divisions they do not guard themselves.
void WriteFinite(HeightField& f, int c, int r, float value)
{
    if (Finite(value))
        f.Blend(c, r, value);
}
} // namespace

void TerrainFilters::Flatten(int mode, float level, float proportion, float cx, float cy,
                             float radius)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || !InUnit(cx) || !InUnit(cy) || !Finite(level) || !Finite(proportion) ||
        !Finite(radius) || radius < 0 || mode < 0 || mode > 2)
        return;
    const float width = static_cast<float>(f.GetWidth());
    // The normalised radius times the mean of the two sides, so that it compares with d, which is
    // in samples.
    const float R = radius * (f.GetWidth() + f.GetHeight()) / 2.0f;
    const float centreX = cx * width, centreY = cy * width;
    const Window w = ClippedWindow(f, cx, cy, radius);
    for (int r = w.r0; r <= w.r1; ++r)
    {
        for (int c = w.c0; c <= w.c1; ++c)
        {
            const float d = std::hypot(c - centreX, r - centreY);
            float weight = proportion;
            if (d > R)
                weight = width - R > 0.001f ? (d - R) / (width - R) * proportion : proportion;
            const float h = f.Get(c, r);
            // Decided per sample on its current height; equal heights are left alone in all three
            // modes.
            const bool change = mode == 0 ? h < level : mode == 1 ? h > level : h != level;
            // A weight of 1 lands on the level and 0.5 goes half way: height 2 with level 6
            // becomes 4.
            if (change)
                WriteFinite(f, c, r, h + weight * (level - h));
        }
    }
}

// Adds a bell of the given height to what is there; a negative height digs. The bell is cut off at
// the radius, and smoothFactor sets how much of the outer radius fades to zero.
void TerrainFilters::GaussianHill(float cx, float cy, float radius, float height, float sharpness,
                                  float smoothFactor)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || !InUnit(cx) || !InUnit(cy) || !InUnit(smoothFactor) || !Finite(radius) ||
        radius < 0 || !Finite(height) || !Finite(sharpness) || sharpness <= 0)
        return;
    const float R = radius * (f.GetWidth() + f.GetHeight()) / 2.0f;
    // The fade starts here: at the rim for a smoothFactor of 0, at the centre for 1.
    const float band = R * (1 - smoothFactor);
    const float centreX = cx * f.GetWidth(), centreY = cy * f.GetHeight();
    const Window w = ClippedWindow(f, cx, cy, radius);
    for (int r = w.r0; r <= w.r1; ++r)
    {
        for (int c = w.c0; c <= w.c1; ++c)
        {
            const float d = std::hypot(c - centreX, r - centreY);
            if (d > R)
                continue;
            // Offsets stay in normalised units, measured at the middle of the sample, so sharpness
            // is a spread relative to the field's side and does not depend on its resolution. An
            // offset of 0.25 with sharpness 0.25 leaves exp(-0.5), about 0.61 of the height.
            const float u = (c + 0.5f) / f.GetWidth() - cx;
            const float v = (r + 0.5f) / f.GetHeight() - cy;
            float g = std::exp(-(u * u + v * v) / (2 * sharpness * sharpness));
            // Linear fade to zero at R. With R = 10 and smoothFactor 0.25 the band begins at 7.5,
            // and a sample at distance 9 keeps 1 - 1.5 / 2.5 = 0.4. The product test avoids
            // dividing by zero when there is no fade.
            if (d > band && R * smoothFactor > 0)
                g *= 1 - (d - band) / (R * smoothFactor);
            WriteFinite(f, c, r, f.Get(c, r) + g * height);
        }
    }
}

// Splits the span between the two radii into equal rings and adds a ridge to each, rising linearly
// from nothing at the ring's edges to the full height at its middle. The inner radius may be the
// larger one; the minimum gap between the radii keeps the span from being zero.
void TerrainFilters::RadialScale(float cx, float cy, float height, float innerRadius,
                                 float outerRadius, float smoothFactor, int repeats)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || !InUnit(cx) || !InUnit(cy) || !InUnit(innerRadius) || !InUnit(outerRadius) ||
        !(smoothFactor >= 0.005f && smoothFactor <= 1.0f) ||
        !(std::fabs(innerRadius - outerRadius) >= 0.01f) || !Finite(height) || repeats < 1)
        return;
    const float s = static_cast<float>(std::max(f.GetWidth(), f.GetHeight()));
    const float a = innerRadius * s;
    const float ringWidth = (outerRadius * s - a) / repeats;
    const float centreX = cx * f.GetWidth(), centreY = cy * f.GetHeight();
    for (int r = 0; r < f.GetHeight(); ++r)
    {
        for (int c = 0; c < f.GetWidth(); ++c)
        {
            const float d = std::hypot(c - centreX, r - centreY);
            for (int i = 0; i < repeats; ++i)
            {
                // When the outer radius is the smaller, ringWidth is negative and the edges come
                // out reversed; the swap restores o <= u for the tests below.
                float o = a + i * ringWidth, u = a + (i + 1) * ringWidth;
                if (o > u)
                    std::swap(o, u);
                const float m = o + (u - o) / 2;
                const float b = smoothFactor * (u - o) / 2;
                if (d < o || d > u)
                    continue;
                const float h = f.Get(c, r);
                // For a ring from 10 to 20 the middle is 15, and a sample at distance 12 gains 2 /
                // 5 of the height.
                float result =
                    d <= m ? h + height * (d - o) / (m - o) : h + height * (u - d) / (u - m);
                // Position inside the smoothing band at either edge, 0 at the edge and 1 at the
                // band's inner end; -1 marks a sample outside both bands.
                float x = -1;
                if (b > 0 && d - o < b)
                    x = (d - o) / b;
                else if (b > 0 && u - d < b)
                    x = (u - d) / b;
                if (x >= 0)
                {
                    // Cosine ease from the old height to the ridge: t is 0 at the edge and about
                    // 0.995 at x = 1.
                    const float t = 0.5f - std::cos(3 * x) * 0.5f;
                    result = (1 - t) * h + t * result;
                }
                WriteFinite(f, c, r, result);
                // Adjacent rings share an edge, so a sample lying on it is handled by the first
                // matching ring only.
                break;
            }
        }
    }
}

float TerrainFilters::SumNeighbours(int c, int r, int radius) const
{
    const HeightField& f = m_field;
    if (c < 0 || r < 0 || radius <= 0 || c >= f.GetWidth() || r >= f.GetHeight())
        return -1;
    float sum = 0;
    for (int y = std::max(0, r - radius); y <= std::min(f.GetHeight() - 1, r + radius); ++y)
        for (int x = std::max(0, c - radius); x <= std::min(f.GetWidth() - 1, c + radius); ++x)
            if (x != c || y != r)
                sum += f.Get(x, y);
    return sum;
}

float TerrainFilters::AverageNeighbours(int c, int r, int radius) const
{
    const HeightField& f = m_field;
    if (c < 0 || r < 0 || radius <= 0 || c >= f.GetWidth() || r >= f.GetHeight())
        return -1;
    const int columns = std::min(f.GetWidth() - 1, c + radius) - std::max(0, c - radius) + 1;
    const int rows = std::min(f.GetHeight() - 1, r + radius) - std::max(0, r - radius) + 1;
    // Counts the clipped square less the sample itself: 8 inside the grid for radius 1, but 2 * 2
    // - 1 = 3 at a corner. The clipping must match SumNeighbours or the mean would be off.
    const int count = columns * rows - 1;
    if (count <= 0)
        return -1;
    return SumNeighbours(c, r, radius) / count;
}

// Moves each inner sample toward the mean of its neighbours, or away from it when roughening:
// height 2, mean 4 and factor 0.5 give 3 or 1. The outermost rows and columns are never written,
// so an edited patch keeps its rim.
void TerrainFilters::Roughen_Smooth(bool roughen, bool bigGrid, float factor)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || !InUnit(factor))
        return;
    for (int r = 1; r < f.GetHeight() - 1; ++r)
    {
        for (int c = 1; c < f.GetWidth() - 1; ++c)
        {
            // The mean is taken from the field being edited, so it can include neighbours changed
            // earlier in the same pass. An inner sample has neighbours on all sides, so the -1
            // result cannot occur here.
            const float mean = AverageNeighbours(c, r, bigGrid ? 2 : 1);
            const float h = f.Get(c, r);
            const float delta = (mean - h) * factor;
            WriteFinite(f, c, r, roughen ? h - delta : h + delta);
        }
    }
}

void TerrainFilters::MergeHeightField(const HeightField& first, const HeightField& second,
                                      float weight1, float weight2, int operation)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || first.IsEmpty() || second.IsEmpty() || operation < 0 || operation > 5)
        return;
    // Centres a source on the target. A source of 9 on a target of 5 starts at 2; a source of 5 on
    // a target of 8 starts at floor(-1.5) = -2, where a plain cast would give -1.
    auto offset = [&](const HeightField& source)
    { return static_cast<int>(std::floor((source.GetWidth() - f.GetWidth()) / 2.0)); };
    const int o1 = offset(first), o2 = offset(second);
    for (int r = 0; r < f.GetHeight(); ++r)
    {
        for (int c = 0; c < f.GetWidth(); ++c)
        {
            const int c1 = c + o1, r1 = r + o1, c2 = c + o2, r2 = r + o2;
            // Samples not covered by both sources keep their present height.
            if (c1 < 0 || r1 < 0 || c1 >= first.GetWidth() || r1 >= first.GetHeight() || c2 < 0 ||
                r2 < 0 || c2 >= second.GetWidth() || r2 >= second.GetHeight())
                continue;
            const float A = weight1 * first.Get(c1, r1), B = weight2 * second.Get(c2, r2);
            float value = 0;
            switch (operation)
            {
            case 0:
                value = A + B;
                break;
            case 1:
                value = A - B;
                break;
            case 2:
                value = (B + 1) * (A + 1);
                break;
            case 3:
                // B = -1 divides by zero; WriteFinite then discards the result.
                value = (A + 1) / (B + 1);
                break;
            case 4:
                value = std::min(A, B);
                break;
            default:
                value = std::max(A, B);
                break;
            }
            WriteFinite(f, c, r, value);
        }
    }
}

void TerrainFilters::SmoothBorder(float value, int width)
{
    HeightField& f = m_field;
    if (f.IsEmpty() || width <= 0 || !Finite(value))
        return;
    for (int r = 0; r < f.GetHeight(); ++r)
    {
        for (int c = 0; c < f.GetWidth(); ++c)
        {
            const int e = std::min({c, f.GetWidth() - c, r, f.GetHeight() - r});
            if (e >= width)
                continue;
            // The edge distance gives the blend: at e = 0 the sample takes the value outright, and
            // for width 4 and e = 1 it is three quarters value and one quarter old height.
            const float t = static_cast<float>(e) / width;
            WriteFinite(f, c, r, value * (1 - t) + t * f.Get(c, r));
        }
    }
}

} // namespace VornEngine
