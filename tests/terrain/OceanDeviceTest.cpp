// The ocean's device objects on the recording backend, the grid strip, the stream uploads
// and the drawing helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/memory/MemoryResources.h"
#include "terrain/ocean/COceanManager.h"
#include "tests/core/assets/AssetTestDevice.h"

using namespace VornEngine;

namespace
{
// Drives COceanManager and the grid strip builder on a recording device, then locks the vertex
// buffers and compares their floats with known values or with the ocean's own vertex array. The
// device tests follow the life of the objects: InitOcean makes them, FrameMove rewrites the
// animation buffers in turn, and invalidating, restoring and deleting drop or remake them. The
// drawing tests need no device, because the tile range and the tint are plain calculations.
std::vector<float> ReadBuffer(IRenderVertexBuffer* buffer, size_t floats)
{
    // The vector starts at zero, so a failed Lock gives back zeros of the requested length, not a
    // shorter vector.
    std::vector<float> out(floats);
    void* data = nullptr;
    if (buffer->Lock(0, static_cast<uint32_t>(floats * 4), &data, LOCK_READONLY) == RENDER_OK)
    {
        std::memcpy(out.data(), data, floats * 4);
        buffer->Unlock();
    }
    return out;
}
} // namespace

TEST(OceanGrid, StripJoinsRowsWithRepeatedIndices)
{
    uint16_t out[32];
    uint32_t count = 0;
    BuildOceanGridStrip(3, out, count);
    // Rows are 0-2, 3-5 and 6-8. The first band zigzags 0, 3, 1, 4, 2, 5, then the extra 5 and 3
    // make triangles without area that carry the strip to the second band. That is 2 * 6 + 2 = 14
    // indices.
    const std::vector<uint16_t> expected{0, 3, 1, 4, 2, 5, 5, 3, 3, 6, 4, 7, 5, 8};
    ASSERT_EQ(count, expected.size());
    EXPECT_EQ(std::vector<uint16_t>(out, out + count), expected);
}

TEST(OceanDevice, NothingBeforeInitOceanThenEveryObject)
{
    VornTest::RecordingDeviceScope scope(320, 240);
    COceanManager ocean;
    ocean.SetDrawOcean(true);
    // Succeeds without creating anything, since the grid is only known to be wanted once InitOcean
    // has run.
    EXPECT_EQ(ocean.InitDeviceObjects(scope.device.Get()), RENDER_OK);
    EXPECT_EQ(ocean.GetDeviceObjects().GetGrid(), nullptr);
    EXPECT_EQ(ocean.GetDeviceObjects().GetAnimation(0), nullptr);

    ocean.InitOcean(3); // the device exists: its objects are made at once
    // This reference is kept to the end of the test, so every later check sees the manager's
    // current objects.
    const OceanDeviceObjects& d = ocean.GetDeviceObjects();
    ASSERT_NE(d.GetGrid(), nullptr);
    ASSERT_NE(d.GetIndices(), nullptr);
    // A strip of N indices draws N - 2 triangles: 63 bands of 128 indices plus 62 joins of 2 give
    // 8188 indices, so 8186 triangles.
    EXPECT_EQ(d.GetPrimitiveCount(), 2u * 64 * 63 + 2 * 62 - 2);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(d.GetAnimation(i), nullptr);
    ASSERT_NE(d.GetTerrainBuffer(), nullptr);
    ASSERT_NE(d.GetReflectionTexture(), nullptr);
    ASSERT_NE(d.GetReflectionDepth(), nullptr);
    SurfaceDesc desc;
    ASSERT_EQ(d.GetReflectionTexture()->GetLevelDesc(0, desc), RENDER_OK);
    EXPECT_EQ(desc.width, 320u) << "clamped to the back buffer";
    EXPECT_EQ(desc.height, 240u);

    // The grid spans 0..100 on both axes; the buffers start with the first wave step.
    const std::vector<float> grid = ReadBuffer(d.GetGrid(), 64 * 64 * 2);
    EXPECT_EQ(grid[0], 0.0f);
    // Two floats per vertex: entry 126 is the first coordinate of vertex 63, the end of the first
    // row, and entry 8191 is the second coordinate of the last vertex.
    EXPECT_FLOAT_EQ(grid[63 * 2], 100.0f);
    EXPECT_FLOAT_EQ(grid[(64 * 64 - 1) * 2 + 1], 100.0f);
    EXPECT_EQ(ReadBuffer(d.GetAnimation(2), 64 * 64 * 3), ocean.GetLastVertices());

    // Stage 6 writes the current buffer (0), stage 7 moves on to 1.
    for (int i = 0; i < 8; ++i)
        ocean.FrameMove(0.01f);
    EXPECT_EQ(ReadBuffer(d.GetAnimation(0), 64 * 64 * 3), ocean.GetLastVertices());
    // Buffer 1 is current now but still holds the first step, as its turn to be written comes in
    // the next round.
    EXPECT_NE(ReadBuffer(d.GetAnimation(1), 64 * 64 * 3), ocean.GetLastVertices());

    // A lost device drops the default-pool objects; restoring makes them again.
    ocean.InvalidateDeviceObjects();
    EXPECT_EQ(d.GetAnimation(0), nullptr);
    EXPECT_EQ(d.GetReflectionTexture(), nullptr);
    // The grid outlives the lost device and goes only with DeleteDeviceObjects.
    EXPECT_NE(d.GetGrid(), nullptr);
    EXPECT_EQ(ocean.RestoreDeviceObjects(scope.device.Get()), RENDER_OK);
    EXPECT_NE(d.GetAnimation(0), nullptr);
    EXPECT_NE(d.GetReflectionSurface(), nullptr);
    ocean.DeleteDeviceObjects();
    EXPECT_EQ(d.GetGrid(), nullptr);
}

TEST(OceanDevice, NoReflectionBelowTechniqueTwo)
{
    VornTest::RecordingDeviceScope scope;
    COceanManager ocean;
    // The technique has to be set before InitOcean, which creates the device objects on the spot.
    ocean.SetRenderTechnique(1);
    ocean.InitOcean(4);
    EXPECT_NE(ocean.GetDeviceObjects().GetAnimation(0), nullptr);
    EXPECT_EQ(ocean.GetDeviceObjects().GetReflectionTexture(), nullptr);
    EXPECT_EQ(ocean.GetDeviceObjects().GetReflectionDepth(), nullptr);
}

TEST(OceanDevice, TerrainHeightsUploadPerTile)
{
    VornTest::RecordingDeviceScope scope;
    COceanManager ocean;
    EXPECT_FALSE(ocean.UploadTerrainHeights(2, -3)) << "no buffer before InitOcean";
    ocean.InitOcean(5);
    // Without terrain the field is all 0; each tile is cached once.
    ASSERT_TRUE(ocean.UploadTerrainHeights(2, -3));
    ASSERT_TRUE(ocean.UploadTerrainHeights(2, -3));
    // The second upload of the same tile finds the cached field, so the count stays at 1.
    EXPECT_EQ(ocean.GetShorelineCache().GetCount(), 1u);
    const std::vector<float> heights =
        ReadBuffer(ocean.GetDeviceObjects().GetTerrainBuffer(), 64 * 64);
    EXPECT_EQ(heights, std::vector<float>(64 * 64, 0.0f));
}

TEST(OceanDrawing, TileRangeFollowsTheFogEnd)
{
    COceanManager ocean;
    struct Case
    {
        float fogEnd, eyeX, eyeZ, radius;
        int firstColumn, endColumn, firstRow, endRow;
    };
    // The expected radius is a multiple of 50 no larger than the fog end, but at least 100. Tiles
    // are 100 wide and the end is exclusive: eye x 130 with radius 450 spans -320 to 580, which is
    // columns -4 up to but not including 6.
    const Case cases[] = {
        {120, 0, 0, 100, -1, 1, -1, 1},
        {490, 0, 0, 450, -5, 5, -5, 5},
        {10, 0, 0, 100, -1, 1, -1, 1},
        {490, 130, -20, 450, -4, 6, -5, 5},
    };
    for (const Case& c : cases)
    {
        const COceanManager::TileRange r = ocean.GetTileRange(c.fogEnd, c.eyeX, c.eyeZ);
        EXPECT_EQ(r.radius, c.radius) << c.fogEnd;
        EXPECT_EQ(r.firstColumn, c.firstColumn) << c.fogEnd;
        EXPECT_EQ(r.endColumn, c.endColumn) << c.fogEnd;
        EXPECT_EQ(r.firstRow, c.firstRow) << c.fogEnd;
        EXPECT_EQ(r.endRow, c.endRow) << c.fogEnd;
    }
}

TEST(OceanDrawing, UnderWaterTintOverTheFog)
{
    COceanManager ocean;
    ocean.SetOceanColor(Vector3(0.5f, 0.4f, 0.5f));
    EXPECT_EQ(ocean.GetUnderWaterTint(LinearColor(1, 0.5f, 0.8f, 1)),
              MakeColorARGB(0x99, 102, 51, 112));
    // Each channel is clamped.
    ocean.SetOceanColor(Vector3(2, 2, 2));
    // An ocean colour of 2 must stop at 255, because a larger value would spill into the
    // neighbouring channel of the packed colour.
    EXPECT_EQ(ocean.GetUnderWaterTint(LinearColor(1, 1, 1, 1)), MakeColorARGB(0x99, 255, 255, 255));
}
