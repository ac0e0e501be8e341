// The engine's scene and the global terrain joined: the scene frame tessellates and draws the
// sample lattice with its camera and render origin, picks and snaps reach the height fields,
// and device loss reaches the tiles (recording backend).
#include <gtest/gtest.h>

#include "app/engine/AudioEngineSlot.h"
#include "app/engine/EngineScene.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "scene/SceneServices.h"
#include "terrain/TerrainServices.h"
#include "terrain/TerrainView.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/ocean/COceanManager.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/scene/root/SceneRootTestSupport.h"
#include "tests/terrain/TerrainFixtures.h"

#include <memory>

using namespace VornEngine;
using VornTest::CCountedObject;

namespace
{
// A solid object that notes how many draw calls the device had seen when it was drawn.
class CDrawProbe : public CCountedObject
{
public:
    explicit CDrawProbe(const CMemoryRenderDevice& device)
        : CCountedObject("probe", 0, TYPE_MESH), m_device(device)
    {
    }
    int Draw(SceneState* state) override
    {
        drawCallsBefore = static_cast<int>(m_device.GetDrawCallCount());
        return CCountedObject::Draw(state);
    }
    int drawCallsBefore = -1;

private:
    const CMemoryRenderDevice& m_device;
};

struct EngineTerrainFixture : testing::Test
{
    void SetUp() override
    {
        TerrainTest::CopySamples();
        TerrainView::GetInstance() = TerrainView();
        engine = std::make_unique<CEngineScene>();
        engine->RestoreDeviceObjects(device.device.Get());
        CSceneObject& scene = engine->GetScene();
        scene.EnableScene(true);
        player = new VornTest::CGlobalCharacter("player");
        player->position = Vector3(-500, 0, -500);
        scene.AttachObject(player);
        scene.SetCurrentPlayer(player);
    }
    void TearDown() override
    {
        engine->Cleanup();
        engine.reset();
        Terrain().Cleanup();
    }
    static CGlobalTerrain& Terrain() { return *EngineGlobals::GetGlobalTerrain(); }
    // One frame of the scene, inside the device's scene as the engine object draws it.
    void Frame()
    {
        device.device->BeginScene();
        engine->Render(0.1f);
        device.device->EndScene();
    }
    void Look(const Vector3& eye, const Vector3& at)
    {
        engine->GetScene().GetCamera()->SetViewParams(&eye, &at);
    }
    // The tiles of the lattice that hold a vertex buffer (those drawn since the last loss).
    std::vector<CTerrain*> DrawnTiles()
    {
        std::vector<CTerrain*> tiles;
        for (const auto& entry : Terrain().GetLattice()->GetCache())
            if (entry.second.tile->GetVertexBuffer())
                tiles.push_back(entry.second.tile.get());
        return tiles;
    }

    VornTest::RecordingDeviceScope device{320, 240};
    std::unique_ptr<CEngineScene> engine;
    VornTest::CGlobalCharacter* player = nullptr;
};
} // namespace

TEST_F(EngineTerrainFixture, TheFrameTessellatesWithTheCameraAndDrawsTerrainBeforeTheMeshes)
{
    Terrain().CreateTerrain("sample/sample.worldconfig.txt");
    ASSERT_EQ(Terrain().GetMode(), 1);
    // Over the flat strip, looking east into the waves; the camera moves the render origin.
    const Vector3 eye(40.5f, 60, 200.25f), at(300, 20, 260);
    Look(eye, at);
    auto* probe = new CDrawProbe(*device.recorder);
    probe->position = Vector3(66, 56, 206);
    probe->SetRadius(1);
    engine->GetScene().AttachObject(probe);

    Frame();
    const TerrainView& view = TerrainView::GetInstance();
    EXPECT_NEAR(view.eye.x, eye.x, 1e-3f);
    EXPECT_NEAR(view.eye.y, eye.y, 1e-3f);
    EXPECT_NEAR(view.eye.z, eye.z, 1e-3f);
    EXPECT_EQ(view.renderOrigin, engine->GetScene().GetRenderOrigin());
    EXPECT_NE(view.renderOrigin, Vector3()) << "the camera placed the render origin";
    EXPECT_EQ(view.viewportWidth, 320);
    ASSERT_FALSE(DrawnTiles().empty());
    for (CTerrain* tile : DrawnTiles())
        EXPECT_GT(tile->GetTriangleCount(), 0);
    ASSERT_EQ(probe->draws, 1);
    EXPECT_GT(probe->drawCallsBefore, 0) << "the terrain is drawn before the solid meshes";

    // Far to the east the lattice pages its window there.
    Look(Vector3(480, 80, 100), Vector3(500, 20, 120));
    Frame();
    EXPECT_NEAR(view.eye.x, 480, 1e-3f);
    const CTerrain* centre = Terrain().GetLattice()->GetWindowTile(8);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre, Terrain().GetLattice()->GetTerrainAtPoint(480, 100));
}

TEST_F(EngineTerrainFixture, PicksAndSnapsReachTheHeightFields)
{
    CSceneObject& scene = engine->GetScene();
    CCountedObject object("o");
    object.position = Vector3(30, 100, 30);
    // No terrain: a pick meets the plane at the default height, a snap keeps the height.
    Vector3 point;
    EXPECT_NEAR(
        scene.PickClosest(Vector3(30, 50, 30), Vector3(0, -1, 0), nullptr, &point, false, 1000), 50,
        1e-4f);
    object.SnapToTerrainSurface(false);
    EXPECT_EQ(object.position.y, 100);

    Terrain().CreateTerrain("sample/sample.worldconfig.txt");
    // The lattice tests the rays against its window, which the frame places around the eye.
    Look(Vector3(10, 60, 10), Vector3(100, 20, 100));
    Frame();
    const float d = scene.PickClosest(Vector3(0, 50, 0), Vector3::Normalize(Vector3(1, -1, 1)),
                                      nullptr, &point, false, 1000);
    EXPECT_NEAR(d, 48.497f, 1e-3f);
    EXPECT_NEAR(point.x, 28, 1e-3f);
    EXPECT_NEAR(point.y, 22, 1e-3f);
    EXPECT_NEAR(point.z, 28, 1e-3f);
    EXPECT_EQ(scene.PickClosest(Vector3(0, 50, 0), Vector3::Normalize(Vector3(1, 1, 1)), nullptr,
                                &point, false, 1000),
              -1)
        << "a ray that misses the ground";
    object.SnapToTerrainSurface(true);
    EXPECT_NEAR(object.position.y, 22, 1e-4f);
    EXPECT_NEAR(object.normal.y, 1, 1e-4f);
    object.position = Vector3(384, 0, 128);
    object.SnapToTerrainSurface(false);
    EXPECT_LT(object.position.y, -20) << "the basin";
}

TEST_F(EngineTerrainFixture, DeviceLossDropsTheBuffersAndTheNextFrameMakesThemAgain)
{
    Terrain().CreateTerrain("sample/sample.worldconfig.txt");
    Look(Vector3(40, 60, 200), Vector3(300, 20, 260));
    Frame();
    const std::vector<CTerrain*> drawn = DrawnTiles();
    ASSERT_FALSE(drawn.empty());

    engine->InvalidateDeviceObjects();
    EXPECT_TRUE(DrawnTiles().empty());
    engine->RestoreDeviceObjects(device.device.Get());
    Frame();
    EXPECT_EQ(DrawnTiles(), drawn) << "the next frame makes them again";

    engine->DeleteDeviceObjects();
    EXPECT_TRUE(DrawnTiles().empty());
}

TEST_F(EngineTerrainFixture, TheSlotsLiveWithTheSceneAndAResetDropsTheTerrain)
{
    ITerrainScene* slot = TerrainServices::GetScene();
    ASSERT_NE(slot, nullptr);
    Look(Vector3(10, 20, 30), Vector3(11, 20, 30));
    TerrainCamera camera;
    ASSERT_TRUE(slot->GetCurrentCamera(camera));
    EXPECT_EQ(camera.view, engine->GetScene().GetCamera()->GetViewMatrix());
    EXPECT_EQ(camera.viewportHeight, 240);
    EXPECT_EQ(slot->GetRenderOrigin(), Vector3(10, 20, 30));
    // A tile's on-load script comes from the scene's writer: its loader is named by the file.
    CVornFile out;
    ASSERT_TRUE(out.CreateNewFile("tile.onload.lua"));
    EXPECT_TRUE(slot->WriteTileOnloadScript(out, "w/tile.onload.lua", Vector3(128, 0, 128),
                                            Vector3(128, 0, 128)));
    out.close();
    EXPECT_NE(VornTest::ReadFile("tile.onload.lua").find("\"w/tile.onload.lua\""),
              std::string::npos);

    Terrain().CreateTerrain("sample/sample.worldconfig.txt");
    EXPECT_TRUE(Terrain().HasTerrain());
    engine->GetScene().ResetScene();
    EXPECT_FALSE(Terrain().HasTerrain()) << "the scene's clean-up clears the terrain";

    engine.reset();
    EXPECT_EQ(TerrainServices::GetScene(), nullptr);
    engine = std::make_unique<CEngineScene>();
}

// Scene objects ask the scene for the water (swimming, the glow under water): the answers are
// the process-wide ocean's, joined to the scene with it.
TEST_F(EngineTerrainFixture, TheScenesWaterQueriesAreTheOceans)
{
    COceanManager& ocean = *EngineGlobals::GetOceanManager();
    ISceneServices& services = ISceneServices::Get();
    ocean.SetGlobalWater(true, 4.5f);
    EXPECT_EQ(services.GetWaterLevel(), 4.5f);
    EXPECT_TRUE(services.IsPointUnderWater(Vector3(0, 4.5f, 0)));
    EXPECT_FALSE(services.IsPointUnderWater(Vector3(0, 4.6f, 0)));
    ocean.SetGlobalWater(false, 4.5f);
    EXPECT_FALSE(services.IsPointUnderWater(Vector3(0, -10, 0))) << "no water while not drawn";
    engine.reset();
    EXPECT_EQ(ISceneServices::Get().GetWaterLevel(), 0.0f) << "without the scene, no water";
    ocean.SetGlobalWater(false, 0);
    engine = std::make_unique<CEngineScene>();
}

// The audio listener hears from the scene's current camera: its eye, ahead and up vectors.
TEST_F(EngineTerrainFixture, TheAudioListenerFollowsTheCamera)
{
    SceneCameraListener source;
    AudioListener listener;
    Look(Vector3(10, 5, 0), Vector3(20, 5, 0));
    ASSERT_TRUE(source.GetListener(listener));
    EXPECT_NEAR(listener.position.x, 10, 1e-4f);
    EXPECT_NEAR(listener.position.y, 5, 1e-4f);
    EXPECT_NEAR(listener.front.x, 1, 1e-4f);
    EXPECT_NEAR(listener.front.z, 0, 1e-4f);
    EXPECT_NEAR(listener.top.y, 1, 1e-4f);
    Look(Vector3(0, 0, 0), Vector3(0, 0, -3));
    ASSERT_TRUE(source.GetListener(listener));
    EXPECT_NEAR(listener.front.z, -1, 1e-4f);
    EXPECT_NEAR(listener.position.x, 0, 1e-4f);
    engine.reset();
    EXPECT_FALSE(source.GetListener(listener)) << "without a scene, no camera";
    engine = std::make_unique<CEngineScene>();
}
