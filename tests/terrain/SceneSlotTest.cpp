// The steps that reach the scene and the ocean go through their slots and idle while empty.
#include <gtest/gtest.h>

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "terrain/TerrainServices.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/world/WorldInfo.h"
#include "tests/support/TestPaths.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

namespace
{
// Stands in for the scene. It records what the terrain hands over and returns fixed values, so
// that their effects can be found in the saved script and in the log.
class FakeScene : public ITerrainScene
{
public:
    void OnTerrainTileLoaded(const CShapeBox& area) override { areas.push_back(area); }
    bool WriteTileOnloadScript(CVornFile& file, const std::string& fileName, const Vector3& centre,
                               const Vector3& halfExtents) override
    {
        written = fileName;
        writtenCentre = centre;
        writtenHalf = halfExtents;
        // The terrain passes in a file that can already be written to. This exact line is read
        // back from the tile's script after the save.
        file.WriteString("log(\"objects of the tile\")\n");
        return true;
    }
    // The 3 turns up again in the log line checked after the save.
    int SaveLocalCharacters() override { return 3; }
    bool IsSceneModified() override { return sceneModified; }
    void SetSceneName(const std::string& name) override { this->name = name; }
    void InitQuadTree(float halfSize, int depth) override
    {
        quadHalf = halfSize;
        quadDepth = depth;
    }
    Vector3 GetRenderOrigin() override { return Vector3(); }
    bool GetCurrentCamera(TerrainCamera&) override { return false; }

    std::vector<CShapeBox> areas;
    std::string written, name;
    Vector3 writtenCentre, writtenHalf;
    bool sceneModified = false;
    float quadHalf = 0;
    int quadDepth = 0;
};

class FakeOcean : public ITerrainOcean
{
public:
    void ResetTerrainTiles() override { ++resets; }
    int resets = 0;
};
} // namespace

TEST(SceneSlots, TileAreasScriptsCharactersAndTheOcean)
{
    TerrainTest::CopySamples();
    FakeScene scene;
    FakeOcean ocean;
    TerrainServices::SetScene(&scene);
    TerrainServices::SetOcean(&ocean);
    {
        // The terrain sits in an inner block so that it is destroyed while the slots still point
        // to live fakes.
        CGlobalTerrain terrain;
        terrain.CreateTerrain("sample/sample.worldconfig.txt");
        EXPECT_EQ(ocean.resets, 1);
        terrain.SetEyePosition(10, 10);
        // The eye at (10, 10) is in tile (0, 0), and the window round it is 3 x 3 tiles. The last
        // area starts at x = 0 and ends at z = 256, which fits the eye's own tile.
        ASSERT_EQ(scene.areas.size(), 9u) << "one area a window tile";
        const CShapeBox& last = scene.areas.back();
        EXPECT_EQ(last.min.x, 0.0f);
        EXPECT_EQ(last.max.z, 256.0f);
        EXPECT_FALSE(terrain.IsModified());
        scene.sceneModified = true;
        EXPECT_TRUE(terrain.IsModified()) << "the scene's own state without modified tiles";
        scene.sceneModified = false;

        // Tiles are 256 units a side, so x = 300 falls in tile (1, 0). That gives the script name
        // sample_1_0, the centre x 256 + 128 = 384 and the half extent 128 expected below.
        terrain.SetContentModified(300, 10, true, 16);
        terrain.GaussianHill(100, 100, 20, 5, 0.1f, 0.5f);
        // Creating the terrain gave the first reset, so at least one more must have followed.
        EXPECT_GE(ocean.resets, 2) << "edits drop the shoreline cache";
        terrain.SaveTerrain(false, false);
        EXPECT_EQ(scene.written, "sample/script/sample_1_0.onload.lua");
        EXPECT_EQ(scene.writtenCentre.x, 384.0f);
        EXPECT_EQ(scene.writtenHalf.z, 128.0f);
        EXPECT_EQ(VornTest::ReadFile("sample/script/sample_1_0.onload.lua"),
                  "log(\"objects of the tile\")\n");
        EXPECT_FALSE(VornTest::ReadFile("sample/script/sample_1_0.onload.lua.bak").empty())
            << "the old script is backed up";
        EXPECT_NE(VornTest::ReadFile("log.txt").find("number of local characters saved : 3 \r\n"),
                  std::string::npos);
    }
    // The slots are global but the fakes are locals of this test, so the slots are emptied before
    // the fakes go out of scope.
    TerrainServices::SetScene(nullptr);
    TerrainServices::SetOcean(nullptr);
    // Empty slots: the same steps do nothing.
    CGlobalTerrain terrain;
    terrain.CreateTerrain("sample/sample.worldconfig.txt");
    terrain.SetContentModified(300, 10, true, 16);
    terrain.SaveTerrain(false, false);
    // Saving clears the modified mark even with no scene to write the script.
    EXPECT_FALSE(terrain.IsModified());
    EngineGlobals::GetWorldInfo()->SetWorldConfigFile("empty");
}
