// Edits that reach across the lattice's tiles: vertex writes on shared borders, painting,
// height-field transfer and the brushes.
#include <algorithm>
#include <cmath>

#include "terrain/TerrainServices.h"
#include "terrain/heightfield/HeightField.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

// Looks up the tiles under the four corners, loading them if needed. The corners account for all
// tiles under the square only while its side 2r is no longer than a tile. Empty tiles are
// included, so callers must test for them.
std::vector<CTerrain*> TerrainLattice::CornerTiles(float x, float z, float r)
{
    std::vector<CTerrain*> tiles;
    const float corners[4][2] = {{x + r, z + r}, {x + r, z - r}, {x - r, z + r}, {x - r, z - r}};
    for (const auto& corner : corners)
    {
        CTerrain* tile = GetTerrainAtPoint(corner[0], corner[1]);
        // A small square usually has several corners in one tile; without this test that tile
        // would be painted or refreshed more than once.
        if (tile != nullptr && std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
            tiles.push_back(tile);
    }
    return tiles;
}

// Writes to this one tile and marks its elevation modified. Negative indices are ignored, which
// lets the caller ask for neighbours beyond the world's first row or column.
void TerrainLattice::WriteVertex(int i, int j, float x, float z, float height, bool updateBlocks)
{
    if (i < 0 || j < 0)
        return;
    CTerrain* tile = GetTerrain(i, j);
    if (tile == nullptr || tile->IsEmpty())
        return;
    tile->SetVertexElevation(x, z, height, updateBlocks);
    tile->SetContentModified(true, CTerrain::kModifiedElevation);
}

// Tiles hold their own copies of border vertices, so a write near an edge is repeated in the tile
// across it, and near a corner in all four tiles. Otherwise the copies would differ and the
// surface would crack.
void TerrainLattice::SetVertexElevation(float x, float z, float height, bool updateBlocks)
{
    // The negated form also rejects NaN. Negative coordinates must stop here because tile lookup
    // truncates toward zero and would place -0.5 in tile 0.
    if (!(x >= 0) || !(z >= 0) || !std::isfinite(height))
        return;
    CTerrain* tile = GetTerrainAtPoint(x, z);
    if (tile == nullptr || tile->IsEmpty())
        return;
    int i = 0, j = 0;
    tile->GetTileIndex(i, j);
    // Within half a spacing of an edge the nearest vertex is the shared one. With tiles of 100 and
    // spacing 2, x = 200.4 lies in tile 2 at lx = 0.4, below 1, so tile 1 is written too.
    const float half = tile->GetVertexSpacing() * 0.5f;
    const float lx = x - i * m_tileWidth, lz = z - j * m_tileHeight;
    const bool low = lz<half, high = lz> m_tileHeight - half;
    WriteVertex(i, j, x, z, height, updateBlocks);
    for (int di : {-1, 1})
    {
        if ((di < 0 && !(lx < half)) || (di > 0 && !(lx > m_tileWidth - half)))
            continue;
        WriteVertex(i + di, j, x, z, height, updateBlocks);
        if (low)
            WriteVertex(i + di, j - 1, x, z, height, updateBlocks);
        else if (high)
            WriteVertex(i + di, j + 1, x, z, height, updateBlocks);
    }
    if (low)
        WriteVertex(i, j - 1, x, z, height, updateBlocks);
    else if (high)
        WriteVertex(i, j + 1, x, z, height, updateBlocks);
}

// Does nothing when the tile under the brush centre is missing or empty, even if the brush reaches
// others. Each tile gets the same world-space centre and paints its own part.
void TerrainLattice::Paint(TextureEntity* texture, float radius, float factor, float intensity,
                           bool erase, float x, float z)
{
    CTerrain* centre = GetTerrainAtPoint(x, z);
    if (centre == nullptr || centre->IsEmpty())
        return;
    for (CTerrain* tile : CornerTiles(x, z, radius))
    {
        if (tile->IsEmpty())
            continue;
        tile->SetContentModified(true, CTerrain::kModifiedMask);
        tile->Paint(texture, radius, factor, intensity, erase, x, z);
    }
}

// Samples a square patch of vertices centred on the point, across tile borders. Columns follow x
// and rows follow z. The point should already lie on the vertex grid, as BeginFilter ensures.
bool TerrainLattice::GetHeightField(HeightField& hf, float x, float z, float radius, bool normalise)
{
    CTerrain* centre = GetTerrainAtPoint(x, z);
    if (centre == nullptr || centre->IsEmpty() || !std::isfinite(radius) || radius < 0)
        return false;
    const float s = centre->GetVertexSpacing();
    // Checked as a double before the cast to int, which also limits the patch to 8193 samples a
    // side.
    const double steps = std::round(static_cast<double>(radius) / s);
    if (steps > 4096)
        return false;
    // Odd, so that the point itself is the middle sample: radius 5 with spacing 2 rounds to 3
    // steps and gives 7 samples.
    const int n = static_cast<int>(steps) * 2 + 1;
    if (!hf.Create(n, 0.0f, s))
        return false;
    for (int r = 0; r < n; ++r)
    {
        for (int c = 0; c < n; ++c)
        {
            const float px = x - s * (n / 2) + s * c, pz = z - s * (n / 2) + s * r;
            CTerrain* tile = GetTerrainAtPoint(px, pz);
            // Samples over missing or empty tiles keep the 0 that Create filled in.
            if (tile == nullptr || tile->IsEmpty())
                continue;
            hf.Set(c, r,
                   tile->GetVertexElevation(
                       tile->GetVertexIndex(px - tile->GetOriginX(), pz - tile->GetOriginZ())));
        }
    }
    if (normalise)
        hf.Normalise();
    return true;
}

// The counterpart of GetHeightField, with the same sample positions. Denormalising changes the
// caller's field in place. Without refresh the caller has to call RefreshArea, because the
// vertices are written with updateBlocks off.
bool TerrainLattice::SetHeightField(HeightField& hf, float x, float z, bool refresh,
                                    bool denormalise)
{
    CTerrain* centre = GetTerrainAtPoint(x, z);
    if (centre == nullptr || centre->IsEmpty() || hf.IsEmpty())
        return false;
    if (denormalise)
        hf.Denormalise();
    const float s = hf.GetSpacing();
    const int n = hf.GetSize();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            SetVertexElevation(x - s * (n / 2) + s * c, z - s * (n / 2) + s * r, hf.Get(c, r),
                               false);
    // Reaches half a spacing past the outermost samples: 7 samples at spacing 2 end 6 from the
    // centre and the radius is 7. Tiles that share a border vertex with the patch are refreshed
    // too.
    if (refresh)
        RefreshArea(x, z, s * n * 0.5f);
    return true;
}

void TerrainLattice::RefreshArea(float x, float z, float radius)
{
    for (CTerrain* tile : CornerTiles(x, z, radius))
        if (!tile->IsEmpty())
            tile->RefreshGeometry();
    TerrainServices::ResetOceanTiles();
}

// Snapping comes first and changes the caller's x and z, so that EndFilter writes back to the very
// vertices read here. The field belongs to m_filters and is shared by all brushes, so each must
// finish with EndFilter before another begins.
bool TerrainLattice::BeginFilter(float& x, float& z, float radius)
{
    return SnapPointToVertexGrid(x, z) &&
           GetHeightField(m_filters.GetHeightField(), x, z, radius, true);
}

void TerrainLattice::EndFilter(float x, float z)
{
    SetHeightField(m_filters.GetHeightField(), x, z, true, true);
}

void TerrainLattice::GaussianHill(float x, float z, float radius, float height, float sharpness,
                                  float smoothFactor)
{
    if (!BeginFilter(x, z, radius))
        return;
    // The patch is normalised, so a world height has to be divided by its range: 5 on a range of
    // 20 becomes 0.25. A flat patch has no range to divide by and the height is used as given.
    const float range = m_filters.GetHeightField().GetRange();
    if (range > 0)
        height /= range;
    // Centre and radius 0.5 make the hill span the whole patch, which was read at the brush
    // radius.
    m_filters.GaussianHill(0.5f, 0.5f, 0.5f, height, sharpness, smoothFactor);
    EndFilter(x, z);
}

void TerrainLattice::Roughen_Smooth(float x, float z, float radius, bool roughen, bool bigGrid,
                                    float factor)
{
    if (!BeginFilter(x, z, radius))
        return;
    m_filters.Roughen_Smooth(roughen, bigGrid, factor);
    EndFilter(x, z);
}

void TerrainLattice::RadialScale(float x, float z, float scaleHeight, float innerRadius,
                                 float outerRadius, float smoothFactor, int repeats)
{
    // Rejects zero, negative and NaN radii before outerRadius is used as a divisor below.
    if (!(outerRadius > 0) || !BeginFilter(x, z, outerRadius))
        return;
    const float range = m_filters.GetHeightField().GetRange();
    if (range > 0)
        scaleHeight /= range;
    // The outer radius maps to half the patch side, so inner 5 with outer 20 becomes 0.125. When
    // the inner radius comes too close to the outer, the filter leaves the patch as it was.
    m_filters.RadialScale(0.5f, 0.5f, scaleHeight, innerRadius / outerRadius * 0.5f, 0.5f,
                          smoothFactor, repeats);
    EndFilter(x, z);
}

void TerrainLattice::DigCircleFlat(float x, float z, float radius, float flatPercentage,
                                   float proportion)
{
    if (!BeginFilter(x, z, radius))
        return;
    const HeightField& field = m_filters.GetHeightField();
    // Read after snapping, in world units, then mapped into the patch: a centre of 15 between 10
    // and 30 gives level 0.25. The clamp keeps the level in the normalised range, and an almost
    // flat patch uses 0 to avoid dividing by a tiny range.
    const float centre = GetElevation(x, z);
    const float range = std::fabs(field.GetMax() - field.GetMin());
    const float level =
        range <= 0.001f ? 0.0f : std::clamp((centre - field.GetMin()) / range, 0.0f, 1.0f);
    m_filters.Flatten(2, level, proportion, 0.5f, 0.5f, flatPercentage);
    // Two half-strength passes soften the rim of the flattened area. They leave the patch's
    // outermost samples alone, so it still meets the terrain around it, and they run even if
    // Flatten refuses its arguments.
    m_filters.Roughen_Smooth(false, false, 0.5f);
    m_filters.Roughen_Smooth(false, false, 0.5f);
    EndFilter(x, z);
}

} // namespace VornEngine
