// A tile's vertex grid, block tree, height, normal and ray queries, and holes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/Ray.h"
#include "terrain/TerrainException.h"
#include "terrain/tile/CTerrain.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;
using TerrainTest::FillTile;

namespace
{
// A linear surface, so flat triangles reproduce it however a grid square is split. Its slopes also
// give the normal, proportional to (-0.25, -0.5, 1).
float Plane(float x, float z)
{
    return 0.25f * x + 0.5f * z + 1.0f;
}

float Bumps(float x, float z)
{
    return 10.0f * std::sin(x / 13.0f) * std::cos(z / 17.0f) + 0.05f * x;
}

// The nearest hit over every triangle of the grid, in tile axes; -1 without one.
float BruteForceRay(const CTerrain& tile, const Vector3& origin, const Vector3& direction)
{
    const int W = tile.GetGridWidth();
    const auto& v = tile.GetVertices();
    auto at = [&](int i) { return Vector3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]); };
    // The direction is normalised so that d is a length in tile units and can be compared with the
    // result of IntersectRay.
    const Ray ray(origin, direction.Normalized());
    float best = -1;
    for (int r = 0; r + 1 < W; ++r)
    {
        for (int c = 0; c + 1 < W; ++c)
        {
            const int i = c + r * W;
            float d = 0;
            // Each square is split along the edge from i + 1 to i + W, which both triangles share.
            // A negative best means no hit so far, so the first hit is taken and later ones only
            // when nearer.
            if (ray.IntersectTriangle(at(i), at(i + W), at(i + 1), d) && (best < 0 || d < best))
                best = d;
            if (ray.IntersectTriangle(at(i + 1), at(i + W + 1), at(i + W), d) &&
                (best < 0 || d < best))
                best = d;
        }
    }
    return best;
}
} // namespace

TEST(TileGrid, GridSizesAndBlockTree)
{
    std::vector<float> samples(129 * 129, 1.0f);
    CTerrain tile;
    tile.SetElevationData(samples.data(), 129, 129, 256, 2.0f);
    EXPECT_EQ(tile.GetGridWidth(), 129);
    // The strides halve from 128 down to 2, which makes seven levels of four-way splits: 1 + 4 +
    // 16 + 64 + 256 + 1024 + 4096 = 5461 blocks.
    EXPECT_EQ(tile.GetBlockCount(), 5461);
    EXPECT_EQ(tile.GetRootBlock()->stride, 128);
    const TerrainBlock* leaf = tile.GetRootBlock();
    while (!leaf->IsLeaf())
        leaf = leaf->Child(0);
    EXPECT_EQ(leaf->stride, 2);
    EXPECT_FLOAT_EQ(tile.GetVertexElevation(5), 2.0f) << "elevations are scaled";
    EXPECT_FLOAT_EQ(tile.GetVertexSpacing(), 2.0f);

    // A side of 128 lacks the closing vertex, so the grid grows to 129. Heights equal the column,
    // so the added column 128 holds 127.
    std::vector<float> padded(128 * 128);
    for (int k = 0; k < 128 * 128; ++k)
        padded[k] = float(k % 128);
    tile.SetElevationData(padded.data(), 128, 128, 256, 1.0f);
    EXPECT_EQ(tile.GetGridWidth(), 129);
    EXPECT_EQ(tile.GetVertexElevation(128), 127.0f) << "the last column repeats its neighbour";
    EXPECT_EQ(tile.GetVertexElevation(128 * 129 + 5), 5.0f) << "the last row repeats the row above";
    EXPECT_EQ(tile.GetVertices()[128 * 3], 256.0f) << "the border lies exactly at the tile size";

    EXPECT_THROW(tile.SetElevationData(samples.data(), 129, 128, 256, 1), TerrainException);
    EXPECT_THROW(tile.SetElevationData(samples.data(), 100, 100, 256, 1), TerrainException);
    EXPECT_THROW(tile.SetElevationData(samples.data(), 1, 1, 256, 1), TerrainException);
    // Sides past 2^30 are refused without shifting out of range.
    EXPECT_THROW(tile.SetElevationData(samples.data(), 2147483647, 2147483647, 256, 1),
                 TerrainException);
    EXPECT_THROW(tile.SetElevationData(samples.data(), 33, 33, NAN, 1), TerrainException);
}

TEST(TileGrid, PlaneIsExactAtRandomPointsAndOnDiagonals)
{
    CTerrain tile;
    FillTile(tile, 129, 256, Plane);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0.0f, 256.0f);
    for (int k = 0; k < 2000; ++k)
    {
        const float x = position(random), z = position(random);
        ASSERT_NEAR(tile.GetElevation(x, z), Plane(x, z), 1e-3f) << x << "," << z;
    }
    // With 2 units between vertices, (t, 256 - t) runs along the shared edges inside the squares,
    // where a point belongs to two triangles, and (t, t) crosses them. Steps of 0.5 are exact in
    // binary, so t also reaches the border at 256.
    for (float t = 0; t <= 256; t += 0.5f)
    {
        ASSERT_NEAR(tile.GetElevation(t, t), Plane(t, t), 1e-3f);
        ASSERT_NEAR(tile.GetElevation(t, 256 - t), Plane(t, 256 - t), 1e-3f);
    }
    float nx = 0, ny = 0, nz = 0;
    tile.GetNormal(100, 100, nx, ny, nz);
    const float length = std::sqrt(0.25f * 0.25f + 0.5f * 0.5f + 1.0f);
    EXPECT_NEAR(nx, -0.25f / length, 1e-5f);
    EXPECT_NEAR(ny, -0.5f / length, 1e-5f);
    EXPECT_NEAR(nz, 1.0f / length, 1e-5f);
    EXPECT_EQ(tile.GetElevation(-1, 5), 0.0f);
    EXPECT_EQ(tile.GetElevation(5, 257), 0.0f);

    CTerrain flat;
    FillTile(flat, 33, 64, [](float, float) { return 3.0f; });
    flat.GetNormal(10, 10, nx, ny, nz);
    EXPECT_EQ(nx, 0.0f);
    EXPECT_EQ(ny, 0.0f);
    EXPECT_EQ(nz, 1.0f);
}

TEST(TileGrid, RayHitsTheNearestTriangleLikeBruteForce)
{
    CTerrain strip;
    FillTile(strip, 129, 256, [](float, float) { return 22.0f; });
    Vector3 hit;
    // The ray falls 28 units, from 50 to 22, while moving 28 along each other axis, so it meets
    // the ground at (28, 28, 22) after 28 * sqrt(3), about 48.5.
    const float distance = strip.IntersectRay(Vector3(0, 0, 50), Vector3(1, 1, -1), hit);
    TerrainTest::ExpectStripHit(distance, hit);

    CTerrain tile;
    FillTile(tile, 65, 256, Bumps);
    std::mt19937 random(11);
    // Starts reach 20 units past each side of the tile, so the rays include misses as well as
    // hits.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), position(-20.0f, 276.0f);
    int hits = 0;
    for (int k = 0; k < 1000; ++k)
    {
        const Vector3 origin(position(random), position(random), 30.0f + 20.0f * unit(random));
        const Vector3 direction(unit(random), unit(random), -0.2f - std::fabs(unit(random)));
        const float expected = BruteForceRay(tile, origin, direction);
        const float actual = tile.IntersectRay(origin, direction, hit);
        // Both sides give -1 for a miss, so one comparison checks hits and misses. The count after
        // the loop keeps the test from passing on misses alone.
        ASSERT_NEAR(actual, expected, 1e-4f) << k;
        hits += expected >= 0;
    }
    EXPECT_GT(hits, 300);
}

TEST(TileGrid, HolesTestColumnAndRowApartAndRaysSkipThem)
{
    CTerrain tile;
    FillTile(tile, 33, 64, [](float, float) { return 0.0f; });
    // Cells are 4 units square, 16 a row.
    tile.SetHole(10, 10, true);
    // Column and row are both 10 / 4 = 2, so the hole covers 8 to 12 on each axis; 13 falls in
    // column 3.
    EXPECT_TRUE(tile.IsHole(9, 11));
    EXPECT_FALSE(tile.IsHole(13, 10));
    EXPECT_EQ(tile.GetElevation(10, 10), -1e9f);
    // A column past the grid does not wrap into the next row.
    tile.SetHole(64.5f, 6, true);
    // 64.5 / 4 gives column 16 in row 1. As a flat index, 1 * 16 + 16 = 32 would be column 0 of
    // row 2, the cell at (0, 10).
    EXPECT_FALSE(tile.IsHole(0, 10));
    EXPECT_FALSE(tile.IsHole(64.5f, 6));
    // IsHole and GetElevation answer right after SetHole, but the ray queries come after
    // UpdateHoles, here and below.
    tile.UpdateHoles();

    // Straight down into the hole: nothing; at a slant through it: the ground behind.
    Vector3 hit;
    EXPECT_EQ(tile.IntersectRay(Vector3(10, 10, 5), Vector3(0, 0, -1), hit), -1.0f);
    // The ray sinks 1 unit in 10, so from height 1 it reaches the ground near x = 20.
    const float slant = tile.IntersectRay(Vector3(10, 10, 1), Vector3(1, 0, -0.1f), hit);
    EXPECT_GT(slant, 0.0f);
    EXPECT_GE(hit.x, 12.0f) << "the first ground hit after the hole cell";
    CTerrain raised;
    FillTile(raised, 33, 64, [](float x, float) { return x < 12 ? 0.0f : 5.0f; });
    raised.SetHole(10, 10, true);
    raised.UpdateHoles();
    // The slope between x = 10 and 12 lies inside the hole's cell and would be met at a height of
    // about 1.1. Past it the ray climbs 1 in 5 and meets the level part from below, near x = 30.
    EXPECT_GT(raised.IntersectRay(Vector3(10, 10, 1), Vector3(1, 0, 0.2f), hit), 0.0f);
    EXPECT_NEAR(hit.z, 5.0f, 0.01f) << "the wall behind the hole";
}

TEST(TileGrid, VertexEditsRefreshBlockRanges)
{
    CTerrain tile;
    FillTile(tile, 33, 64, [](float, float) { return 0.0f; });
    const int index = tile.GetVertexIndex(9.1f, 4.0f);
    // Vertices are 2 units apart and the nearest one is chosen: 9.1 / 2 = 4.55 rounds to column 5,
    // and 4 / 2 is row 2.
    EXPECT_EQ(index, 2 * 33 + 5);
    EXPECT_EQ(tile.GetVertexIndex(-3, 0), -1);
    tile.SetVertexElevation(index, 7.0f, true);
    EXPECT_EQ(tile.GetRootBlock()->maxElevation, 7.0f);
    // Lowering the peak needs the range rebuilt from the heights; a maximum that is merely widened
    // would stay at 7.
    tile.SetVertexElevation(index, 1.0f, true);
    EXPECT_EQ(tile.GetRootBlock()->maxElevation, 1.0f) << "ranges shrink again";
    // A height that is not a number is dropped and the old one stays. On an empty tile the write
    // does nothing and the read gives 0.
    tile.SetVertexElevation(index, NAN, true);
    EXPECT_EQ(tile.GetVertexElevation(index), 1.0f);
    CTerrain empty;
    empty.SetVertexElevation(0, 5.0f, true);
    EXPECT_EQ(empty.GetVertexElevation(0), 0.0f);
}
