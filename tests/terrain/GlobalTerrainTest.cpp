// The global terrain: defaults without terrain, single-tile and lattice modes, and the calls
// the characters, the camera and the scripts make.
#include <gtest/gtest.h>

#include "core/globals/EngineGlobals.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/heightfield/HeightField.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/world/WorldInfo.h"
#include "tests/support/TestPaths.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

// With no terrain loaded, the queries answer for a flat plane at height 0 with its normal pointing
// up.
TEST(GlobalTerrain, AnswersWithoutTerrain)
{
    CGlobalTerrain terrain;
    EXPECT_EQ(terrain.GetElevation(5, 5), 0.0f);
    float hx = 0, hy = 0, hz = 0;
    // The answer counts in units of the direction as passed, which is not normalised: from height
    // 10 with a y step of -1 it takes 10 steps, and x moves 10 * 0.3 = 3. The true length would be
    // about 10.44.
    EXPECT_FLOAT_EQ(terrain.IntersectRay(0, 10, 0, 0.3f, -1, 0, hx, hy, hz), 10.0f);
    EXPECT_FLOAT_EQ(hx, 3.0f);
    EXPECT_FLOAT_EQ(hy, 0.0f);
    // A level ray never meets the plane, and -1 stands for no hit.
    EXPECT_EQ(terrain.IntersectRay(0, 10, 0, 1, 0, 0, hx, hy, hz), -1.0f);
    EXPECT_FLOAT_EQ(terrain.IntersectRay(0, 10, 0, 0, -1, 0, hx, hy, hz), 10.0f);
    // Starts from values other than the expected normal, so an untouched ny would be noticed.
    float nx = 1, ny = 0, nz = 1;
    terrain.GetNormal(0, 0, nx, ny, nz);
    EXPECT_EQ(ny, 1.0f);
    EXPECT_EQ(terrain.GetLowestVisibleHeight(), 1e9f);
    EXPECT_FLOAT_EQ(terrain.GetVertexSpacing(), 4.1666665f);
    float sx = 0, sz = 0;
    // Without a grid the point comes back as it went in; the tests with terrain below expect
    // rounding.
    terrain.SnapPointToVertexGrid(1.3f, 2.7f, sx, sz);
    EXPECT_EQ(sx, 1.3f);
    EXPECT_EQ(sz, 2.7f);
    EXPECT_EQ(terrain.GetTerrainAtPoint(1, 1), nullptr);
    EXPECT_EQ(terrain.GetTexture(1, 1, -1), nullptr);
    EXPECT_EQ(terrain.GetTerrainElevFile(1, 1), "");
    EXPECT_FALSE(terrain.IsModified());
    // The corners hold known values, so a write to the box would change min.x from 1.
    CShapeBox box(Vector3(1, 2, 3), Vector3(4, 5, 6));
    terrain.SetRenderTerrain(false);
    terrain.GetBoundingBox(box);
    EXPECT_EQ(box.min.x, 1.0f) << "nothing written while RenderTerrain is off";
    terrain.SetRenderTerrain(true);
    terrain.CreateTerrain("missing.txt");
    EXPECT_FALSE(terrain.HasTerrain());
    ASSERT_NE(terrain.GetAttributeClass(), nullptr);
    // The index is the field's place in the attribute class, so registering another field ahead of
    // it changes this number.
    EXPECT_EQ(terrain.GetAttributeClass()->GetFieldIndex("RenderTerrain"), 4);
}

TEST(GlobalTerrain, SingleTileMode)
{
    TerrainTest::CopySamples();
    CGlobalTerrain terrain;
    terrain.CreateTerrain("single/single.config.txt");
    // Mode 0 is the single tile; the lattice in ServiceContract answers 1.
    ASSERT_EQ(terrain.GetMode(), 0);
    ASSERT_TRUE(terrain.HasTerrain());
    // The sample tile is a sloping plane, so any height can be worked out: 2.5 + 10 + 1 = 13.5
    // here, which the ray below starts 86.5 above.
    EXPECT_NEAR(terrain.GetElevation(10, 20), 0.25f * 10 + 0.5f * 20 + 1, 1e-4f);
    float hx = 0, hy = 0, hz = 0;
    EXPECT_FLOAT_EQ(terrain.IntersectRay(10, 100, 20, 0, -1, 0, hx, hy, hz), 100 - 13.5f)
        << "a vertical ray answers the height difference";
    float sx = 0, sz = 0;
    // Both values go to the nearest multiple of 2: 3.1 up to 4 and 4.9 down to 4.
    terrain.SnapPointToVertexGrid(3.1f, 4.9f, sx, sz);
    EXPECT_EQ(sx, 4.0f) << "single tiles snap too";
    EXPECT_EQ(sz, 4.0f);
    const float before = terrain.GetElevation(100, 100);
    terrain.GaussianHill(100, 100, 30, 10, 0.1f, 0.5f);
    EXPECT_EQ(terrain.GetElevation(100, 100), before) << "filters need a lattice";
    // Sets the modified state first, so that the check after saving has something to see cleared.
    terrain.Paint(nullptr, 4, 1, 0, true, 100, 100);
    EXPECT_TRUE(terrain.IsModified());
    terrain.SaveTerrain(false, false);
    EXPECT_FALSE(terrain.IsModified()) << "single-tile saving clears the modified bits";
    EXPECT_EQ(terrain.GetTerrainElevFile(5, 5), "single/single.raw");
    EXPECT_NE(VornTest::ReadFile("log.txt").find("world saved at "), std::string::npos);

    // Replaces the tile already loaded. 65 vertices across 128 units put them 2 apart.
    terrain.CreateSingleTerrain("heightmaps/hill.png", 128, 2, 1, "", "", 16, 80);
    ASSERT_TRUE(terrain.HasTerrain());
    EXPECT_EQ(terrain.GetSingleTile()->GetGridWidth(), 65);
    EXPECT_EQ(terrain.GetSingleTile()->GetDetailThreshold(), 50.0f);
    // A failed load does not keep the earlier tile: the terrain is empty afterwards.
    terrain.CreateSingleTerrain("bad/odd.raw", 128, 1, 0, "", "", 8, 9);
    EXPECT_FALSE(terrain.HasTerrain());
}

// Every call the characters, the camera, the environment simulator and the scripts make.
TEST(GlobalTerrain, ServiceContract)
{
    TerrainTest::CopySamples();
    // This is the process-wide terrain, not a local one, so what is loaded here would stay for
    // later tests without the cleanup at the end.
    CGlobalTerrain& terrain = *EngineGlobals::GetGlobalTerrain();
    EXPECT_EQ(&terrain, EngineGlobals::GetGlobalTerrain());
    terrain.CreateTerrain("sample/sample.worldconfig.txt");
    ASSERT_EQ(terrain.GetMode(), 1);
    terrain.SetEyePosition(10, 10);
    EXPECT_NEAR(terrain.GetElevation(30, 30), 22.0f, 1e-4f);
    float sx = 0, sz = 0;
    terrain.SnapPointToVertexGrid(3.1f, 5.1f, sx, sz);
    EXPECT_EQ(sx, 4.0f);
    EXPECT_EQ(sz, 6.0f);
    EXPECT_FLOAT_EQ(terrain.GetVertexSpacing(), 2.0f);
    // The 5 x 5 field is laid over a square 8 wide, so its spacing becomes 8 / 4 = 2 in place of
    // the 1 it was created with. Vertex (2, 2) is the middle and falls on (30, 30), which is why
    // writing 40 there changes the elevation at that point.
    HeightField field;
    ASSERT_TRUE(field.Create(5, 0.0f, 1.0f));
    EXPECT_TRUE(terrain.GetHeightField(&field, 30, 30, 8));
    EXPECT_FLOAT_EQ(field.GetSpacing(), 2.0f);
    EXPECT_NEAR(field.Get(4, 4), 22.0f, 1e-4f);
    field.Set(2, 2, 40.0f);
    EXPECT_TRUE(terrain.SetHeightField(30, 30, 8, &field));
    EXPECT_NEAR(terrain.GetElevation(30, 30), 40.0f, 1e-4f);
    EXPECT_FALSE(terrain.GetHeightField(nullptr, 0, 0, 1));
    terrain.SetMaxTileCacheSize(1000);
    EXPECT_EQ(terrain.GetLattice()->GetMaxTileCacheSize(), 1000);
    // These edits are checked only for running on a lattice and for leaving the terrain modified;
    // the resulting heights are not compared.
    terrain.DigCircleFlat(40, 40, 10, 0.5f, 0.5f);
    terrain.GaussianHill(100, 100, 20, 5, 0.1f, 0.5f);
    terrain.RadialScale(100, 100, 3, 2, 20, 0.5f, 1);
    terrain.Roughen_Smooth(100, 100, 20, false, true, 0.5f);
    terrain.AddHeightField(150, 150, "heightmaps/hill.png", 4);
    terrain.EnableLighting(true);
    EXPECT_FALSE(terrain.GetLattice()->GetTerrain(0, 0)->GetNormals().empty());
    terrain.EnableLighting(false);
    EXPECT_TRUE(terrain.IsModified());
    // Clears the low 16 bits left by the edits above, so that the next call leaves exactly 16.
    terrain.SetContentModified(10, 10, false, 0xffff);
    terrain.SetContentModified(10, 10, true, 16);
    EXPECT_EQ(terrain.GetTerrainAtPoint(10, 10)->GetModifiedBits(), 16u);
    EXPECT_EQ(terrain.GetTextureCount(10, 10), 2);
    EXPECT_EQ(terrain.GetTerrainOnloadScript(10, 10), "sample/script/sample_0_0.onload.lua");
    // The x of 300 lies beyond the first tile, so the answer names tile 1_0, while (10, 10)
    // belongs to 0_0.
    EXPECT_EQ(terrain.GetTerrainElevFile(300, 10), "sample/elev/sample_1_0.raw");
    terrain.Paint(nullptr, 5, 1, 1, false, 20, 20);
    // An index below the base layer's -1 gives null, and replacing with a null texture is refused.
    EXPECT_EQ(terrain.GetTexture(10, 10, -3), nullptr);
    EXPECT_FALSE(terrain.ReplaceTexture(10, 10, 0, nullptr));
    terrain.Cleanup();
    // The world info is shared as well, so its config name is set back for later tests.
    EngineGlobals::GetWorldInfo()->SetWorldConfigFile("empty");
}
