#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "terrain/tile/CTerrain.h"

namespace TerrainTest
{

// Copies the generated sample world and fixtures into the test's working folder.
inline void CopySamples()
{
    std::filesystem::copy(VORN_TERRAIN_SAMPLES, ".",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

// A tile of n x n samples of f(x, z) over size units, at lattice position (i, j).
inline void FillTile(VornEngine::CTerrain& tile, int n, float size,
                     const std::function<float(float, float)>& f, int i = 0, int j = 0)
{
    tile.SetTileIndex(i, j);
    tile.SetOrigin(size * i, size * j);
    std::vector<float> samples(static_cast<size_t>(n) * n);
    const float step = size / (n - 1);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            samples[r * n + c] = f(size * i + c * step, size * j + r * step);
    tile.SetElevationData(samples.data(), n, n, size, 1.0f);
}

// The ray from (0, 50, 0) along (1, -1, 1) over ground at 22: the hit (28, 22, 28), in tile
// axes (x, z, height), at 28 sqrt(3).
inline void ExpectStripHit(float distance, const VornEngine::Vector3& hit)
{
    EXPECT_NEAR(distance, 48.497f, 1e-3f);
    EXPECT_NEAR(hit.x, 28.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 28.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 22.0f, 1e-3f);
}

} // namespace TerrainTest
