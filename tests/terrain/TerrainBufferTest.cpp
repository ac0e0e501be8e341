// The tile's vertex buffer and its fixed-function drawing on the recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/memory/MemoryResources.h"
#include "terrain/TerrainSettings.h"
#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

namespace
{
// A 65 x 65 tile of 2 x 2 cells seen from above, with two detail layers in cell 0 and one
// in cell 3.
struct CellTile
{
    // Tile (0, 0) has its origin at (0, 0), so tile coordinates and world coordinates are the same
    // in these tests.
    CTerrain tile{20000, 0, 0};

    CellTile()
    {
        // The view is a singleton shared by all tests; a fresh one keeps an earlier camera from
        // shaping this mesh.
        TerrainView::GetInstance() = TerrainView();
        // 65 samples over 256 units put a vertex every 4 units. The ground is a tilted plane, so
        // the right height at any vertex can be computed from its x and z.
        TerrainTest::FillTile(tile, 65, 256, [](float x, float z) { return 0.05f * x + 0.1f * z; });
        std::vector<uint8_t> pixels(512 * 512 * 3, 128);
        tile.SetMainTexture(pixels.data(), 512, 512);
        const uint8_t detail[4 * 4 * 3] = {};
        int first = tile.GetTextureSet().Add(std::make_unique<TerrainTexture>(detail, 4, 4, 4, 3));
        int second = tile.GetTextureSet().Add(std::make_unique<TerrainTexture>(detail, 4, 4, 4, 3));
        int w = 0, h = 0;
        // Called for its side effect: asking for the mask of a texture in a cell makes that
        // texture a layer of the cell. The returned size is not used.
        tile.GetCellLayerMask(0, 0, first, w, h);
        tile.GetCellLayerMask(0, 0, second, w, h);
        tile.GetCellLayerMask(1, 1, second, w, h);
        // The last argument is the render origin (5, 0, 7), which the buffer test adds back to the
        // positions. The highest ground is 38.4, about 262 below the eye, where half the view is
        // 262 * tan(0.6), about 179 units. This covers the 128 units to each side even with the
        // offset, so every cell is drawn.
        TerrainView::GetInstance().SetCamera(
            Matrix4::LookAtLH(Vector3(128, 300, 128), Vector3(128, 0, 128.01f), Vector3(0, 0, 1)),
            Matrix4::PerspectiveFovLH(1.2f, 1.0f, 1.0f, 1000.0f), 512, 512, Vector3(5, 0, 7));
        // Without a radius of forced full detail, only the detail threshold decides how fine the
        // mesh is.
        tile.SetHighResRadius(0);
    }
};

// Lines of the call log that start with one of the prefixes.
std::vector<std::string> Calls(const CMemoryRenderDevice& recorder,
                               const std::vector<std::string>& prefixes)
{
    // The log order is kept, which the call sequences below rely on. A line that matches two
    // prefixes is listed twice, so the prefixes passed together must not overlap.
    std::vector<std::string> out;
    for (const std::string& line : recorder.GetCallLog())
        for (const std::string& p : prefixes)
            if (line.compare(0, p.size(), p) == 0)
                out.push_back(line);
    return out;
}
} // namespace

TEST(TerrainBuffer, RunsBytesAndCoordinatesByLighting)
{
    for (bool lit : {false, true})
    {
        TerrainSettings::GetInstance().lighting = lit;
        VornTest::RecordingDeviceScope scope;
        CellTile t;
        // The lit vertices carry normals, so these have to exist before Tessellate fills the
        // buffer.
        if (lit)
            t.tile.ComputeNormals(true);
        t.tile.Tessellate();
        const int triangles = t.tile.GetTriangleCount();
        // Four cells of two triangles would give 8, so the mesh must be finer than one quad a
        // cell.
        ASSERT_GT(triangles, 8);

        // Runs in ascending cell order, each starting where the last ended.
        int next = 0, last = -2;
        for (const auto& run : t.tile.GetCellRuns())
        {
            EXPECT_GT(run.first, last);
            EXPECT_EQ(run.second.first, next);
            next += run.second.count;
            last = run.first;
        }
        EXPECT_EQ(next, triangles);
        EXPECT_EQ(t.tile.GetCellRuns().size(), 4u);

        auto* buffer = dynamic_cast<CMemoryVertexBuffer*>(t.tile.GetVertexBuffer());
        ASSERT_NE(buffer, nullptr);
        // A triangle has three vertices of its own, with no index buffer. Lit: 3 * 10 floats * 4
        // bytes = 120. Unlit: 3 * 7 * 4 = 84. The three extra floats are the normal.
        EXPECT_EQ(buffer->GetDesc().size, static_cast<uint32_t>(triangles) * (lit ? 120 : 84));
        EXPECT_EQ(buffer->GetDesc().vertexFormat, lit ? 0x212u : 0x202u);

        // Per vertex: the position with the render offset, coordinates inside the cell and
        // detail coordinates 16 times them; the cell is the one of the run.
        const int floats = lit ? 10 : 7;
        const float* v = reinterpret_cast<const float*>(buffer->Bytes());
        for (const auto& run : t.tile.GetCellRuns())
        {
            for (int k = run.second.first * 3; k < (run.second.first + run.second.count) * 3; ++k)
            {
                const float* p = v + k * floats;
                // Positions are stored relative to the render origin: world x = 128 is in the
                // buffer as 123, and adding 5 brings it back.
                const float x = p[0] + 5, height = p[1], z = p[2] + 7;
                EXPECT_NEAR(height, 0.05f * x + 0.1f * z, 1e-3f);
                if (lit)
                {
                    EXPECT_GT(p[4], 0.9f) << "the normal points up";
                }
                // The coordinates follow the position (3 floats) and, when lit, the normal (3
                // more).
                const float* uv = p + (lit ? 6 : 3);
                // Both 0 and 1 are valid because a vertex on a cell border is stored once for each
                // side: x = 128 gives 1 in cell 0 and 0 in cell 1.
                EXPECT_GE(uv[0], -1e-5f);
                EXPECT_LE(uv[0], 1 + 1e-5f);
                EXPECT_GE(uv[1], -1e-5f);
                EXPECT_LE(uv[1], 1 + 1e-5f);
                EXPECT_NEAR(uv[2], 16 * uv[0], 1e-4f);
                EXPECT_NEAR(uv[3], 16 * uv[1], 1e-4f);
                // A cell is 128 units wide and its index is row * 2 + column. For x = 192, z = 64
                // in cell 1: 1.5 - 0.5 = 1 is the column and 0.5 - 0.5 = 0 the row.
                EXPECT_NEAR(x / 128 - uv[0], run.first % 2, 1e-4f) << "cell column";
                EXPECT_NEAR(z / 128 - uv[1], run.first / 2, 1e-4f) << "cell row";
            }
        }
    }
    // The settings are a singleton too, so lighting is switched off again for later tests.
    TerrainSettings::GetInstance().lighting = false;
}

TEST(TerrainBuffer, FixedFunctionCallsPerCellAndLayer)
{
    VornTest::RecordingDeviceScope scope;
    CellTile t;
    t.tile.Tessellate();
    scope.device->BeginScene();
    // Cleared after BeginScene, so that the log holds only what Render and EndScene add.
    scope.recorder->ClearCallLog();
    t.tile.Render();
    scope.device->EndScene();
    const auto& runs = t.tile.GetCellRuns();
    // Runs count triangles, while the draw call takes a start vertex, hence the factor 3 on the
    // first number only.
    auto draw = [&](int cell)
    {
        return "DrawPrimitive(TriangleList, " + std::to_string(runs.at(cell).first * 3) + ", " +
               std::to_string(runs.at(cell).count) + ")";
    };
    const std::vector<std::string> log =
        Calls(*scope.recorder, {"SetRenderState", "SetTextureStageState", "DrawPrimitive"});
    // Set once before all the layers of a cell, not once a layer. Layers redraw the triangles of
    // the base pass at the same depth, so they blend over it and leave the depth buffer alone.
    std::vector<std::string> layered = {
        "SetRenderState(ZWriteEnable, 0)", "SetRenderState(AlphaBlendEnable, 1)",
        "SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 6)",
        "SetTextureStageState(1, ColorOp, 2)"};
    // Put back after each layered cell, or the base pass of the next cell would be blended as
    // well.
    std::vector<std::string> restore = {
        "SetRenderState(ZWriteEnable, 1)", "SetRenderState(AlphaBlendEnable, 0)",
        "SetRenderState(SrcBlend, 2)", "SetRenderState(DestBlend, 1)",
        "SetTextureStageState(1, ColorOp, 4)"};
    // Cell 0 is drawn three times (base and two layers), cells 1 and 2 once, and cell 3 twice
    // (base and one layer): seven draws in all.
    std::vector<std::string> expected = {draw(0)};
    expected.insert(expected.end(), layered.begin(), layered.end());
    expected.insert(expected.end(), {draw(0), draw(0)});
    expected.insert(expected.end(), restore.begin(), restore.end());
    expected.insert(expected.end(), {draw(1), draw(2), draw(3)});
    expected.insert(expected.end(), layered.begin(), layered.end());
    expected.push_back(draw(3));
    expected.insert(expected.end(), restore.begin(), restore.end());
    EXPECT_EQ(log, expected);

    // Base pass: the cell's base texture on stage 0 and the common texture on stage 1; a
    // layer pass: its mask on stage 0 and its detail texture on stage 1.
    const std::vector<std::string> stages = Calls(*scope.recorder, {"SetTexture"});
    ASSERT_GE(stages.size(), 6u);
    EXPECT_EQ(stages[0].substr(0, 13), "SetTexture(0,");
    EXPECT_EQ(stages[1].substr(0, 13), "SetTexture(1,");
    EXPECT_NE(stages[2], stages[0]) << "the first layer's mask";
    EXPECT_NE(stages[3], stages[1]) << "the first layer's detail texture";
}

TEST(TerrainBuffer, ReusedWhileLargeEnoughAndMadeAgainAfterInvalidate)
{
    VornTest::RecordingDeviceScope scope;
    CellTile t;
    t.tile.Tessellate();
    IRenderVertexBuffer* first = t.tile.GetVertexBuffer();
    ASSERT_NE(first, nullptr);
    scope.recorder->ClearCallLog();
    t.tile.Tessellate();
    EXPECT_EQ(t.tile.GetVertexBuffer(), first);
    EXPECT_TRUE(Calls(*scope.recorder, {"CreateVertexBuffer"}).empty());
    // The second tessellation refills the same buffer with a single lock, and discards the old
    // contents.
    EXPECT_EQ(Calls(*scope.recorder, {"Lock"}).size(), 1u);
    EXPECT_NE(Calls(*scope.recorder, {"Lock"})[0].find("DISCARD"), std::string::npos);

    t.tile.InvalidateDeviceObjects();
    EXPECT_EQ(t.tile.GetVertexBuffer(), nullptr);
    scope.device->BeginScene();
    // No Tessellate call comes between: Render itself makes the missing buffer again.
    t.tile.Render();
    scope.device->EndScene();
    EXPECT_NE(t.tile.GetVertexBuffer(), nullptr);
    // The statistics name the tile by its lattice index, followed by its triangle count.
    EXPECT_EQ(t.tile.GetRenderStats(), "(0,0)=" + std::to_string(t.tile.GetTriangleCount()));
}
