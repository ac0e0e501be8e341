// Scene-root operations: skies by name, the action-mesh filter, point picks, the GUI's object
// points and projections, player toggling, terrain re-snaps and the frame's particle step.

#include "core/assets/AssetLoaders.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "scene/objects/MeshObject.h"
#include "tests/scene/root/SceneRootTestSupport.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

using namespace VornTest;

namespace
{
// Supplies two real meshes, loaded from files written by SetUp, and a scene to use them in. They
// share the same quad geometry and differ in the script reference that only the door has, so a
// difference in how the scene treats them comes from that script.
struct MeshAssets : testing::Test
{
    void SetUp() override
    {
        // The asset manager is installed for the whole engine, not just for this scene, so
        // TearDown has to take it out again.
        EngineGlobals::SetAssetManager(&assets);
        RegisterStaticMeshLoader();
        WriteFile("quad.x",
                  VornFixtures::XFileText({VornFixtures::XMeshText(VornFixtures::Quad())}));
        WriteFile("door.x", VornFixtures::XFileText(
                                {VornFixtures::XMeshText(VornFixtures::Quad()),
                                 VornFixtures::XRefSectionText({{"script/door.lua", 2}})}));
        quad = assets.LoadMesh("quad", "quad.x");
        door = assets.LoadMesh("door", "door.x");
    }
    void TearDown() override
    {
        // The order matters. The scene is cleaned up first, so that its objects are gone before
        // the fixture gives up its own mesh references. The manager is emptied after that, and the
        // engine-wide pointer is cleared last, before the manager itself is destroyed.
        scene.Cleanup();
        quad->Release();
        door->Release();
        assets.Cleanup();
        EngineGlobals::SetAssetManager(nullptr);
    }
    // Builds the object without attaching it, so the caller decides whether it joins the scene or
    // is handed to a CPhysicsMesh.
    CMeshObject* Mesh(MeshEntity* mesh, float x, float z)
    {
        auto* object = new CMeshObject();
        object->InitObject(mesh, nullptr, x, 0, z);
        object->SetMyType(CBaseObject::CATEGORY_MESH);
        return object;
    }

    // Declared before the scene because members are destroyed in reverse order, so the manager
    // outlives the scene.
    WorldAssetManager assets;
    MeshEntity* quad = nullptr;
    MeshEntity* door = nullptr;
    CSceneObject scene;
};
// A mesh-physics object as the filter sees it: class 10 drawing through an inner mesh object.
class CPhysicsMesh : public CBaseObject
{
public:
    explicit CPhysicsMesh(CMeshObject* inner) : m_inner(inner) {}
    // The constructor takes over the caller's reference without adding one, and it is given back
    // here. Whoever passes an inner mesh must not release it as well.
    ~CPhysicsMesh() override { m_inner->Release(); }
    int GetType() override { return TYPE_MESH_PHYSICS; }
    CMeshObject* GetInnerMeshObject() override { return m_inner; }

private:
    CMeshObject* m_inner;
};
} // namespace

TEST_F(MeshAssets, SkyBoxesByName)
{
    MeshEntity invalid(AssetKey("broken"));
    invalid.SetValid(false);
    // A new name needs a mesh that is present and valid; otherwise the call fails and the count
    // stays at 0.
    EXPECT_FALSE(scene.CreateSkyBox("day", nullptr, 100, 100, 100, 0));
    EXPECT_FALSE(scene.CreateSkyBox("day", &invalid, 100, 100, 100, 0));
    EXPECT_EQ(0, scene.GetSkyCount());

    ASSERT_TRUE(scene.CreateSkyBox("day", quad, 5, 200, 300, 2));
    CBaseObject* day = scene.GetCurrentSky();
    float w, h, d, f;
    day->GetBoundingBox(&w, &h, &d, &f);
    EXPECT_EQ(10.0f, w) << "each size raised to at least 10";
    EXPECT_EQ(200.0f, h);
    ASSERT_TRUE(scene.CreateSkyBox("night", quad, 100, 100, 100, 0));
    EXPECT_EQ("night", scene.GetCurrentSky()->GetIdentifier());
    // A known name moves to the end, even without a mesh; nothing new is made.
    EXPECT_TRUE(scene.CreateSkyBox("day", nullptr, 1, 1, 1, 0));
    // The null mesh would be refused for a new name, so the name must be looked up before the mesh
    // is checked. The pointer is the old one: the box was moved, not rebuilt.
    EXPECT_EQ(day, scene.GetCurrentSky());
    EXPECT_EQ(2, scene.GetSkyCount());
    scene.DeleteSkyBox("");
    // One call has removed both boxes.
    EXPECT_EQ(0, scene.GetSkyCount());
}

TEST_F(MeshAssets, ActionMeshesAreMeshesWithXRefScripts)
{
    CMeshObject* withScript = Mesh(door, 100, 100);
    CMeshObject* plain = Mesh(quad, 101, 100);
    // This object has the mesh category but the light type, so a filter that trusted the category
    // alone could take it for a mesh.
    CCountedObject* light =
        new CCountedObject("lamp", CBaseObject::CATEGORY_MESH, CBaseObject::TYPE_LIGHT);
    light->position = Vector3(100, 0, 101);
    light->SetRadius(1);
    CSceneObject::PickFilter filter = CSceneObject::GetActionMeshFilter();
    EXPECT_TRUE(filter(withScript));
    EXPECT_FALSE(filter(plain));
    EXPECT_FALSE(filter(light));
    // A mesh-physics object by its inner mesh.
    CPhysicsMesh physicsDoor(Mesh(door, 0, 0)), physicsWall(Mesh(quad, 0, 0));
    EXPECT_TRUE(filter(&physicsDoor));
    EXPECT_FALSE(filter(&physicsWall));
    // The casts give the list one common element type, which a braced list in a range loop needs
    // in order to compile.
    for (CBaseObject* object : {static_cast<CBaseObject*>(withScript),
                                static_cast<CBaseObject*>(plain), static_cast<CBaseObject*>(light)})
        ASSERT_NE(nullptr, scene.AttachObject(object));
    std::vector<CBaseObject*> found;
    EXPECT_EQ(1, scene.GetObjectsBySphere(found, Vector3(100, 0, 100), 5, filter));
    EXPECT_EQ(found, std::vector<CBaseObject*>{withScript});
    // A null filter accepts everything, so the three objects, which stand within one unit of the
    // centre, are all counted. The single result above is therefore the filter's work and not a
    // matter of distance.
    EXPECT_EQ(3, scene.GetObjectsBySphere(found, Vector3(100, 0, 100), 5, nullptr));
}

TEST_F(MeshAssets, ObjectsByPositionAndName)
{
    CMeshObject* tower = Mesh(quad, 200, 300);
    tower->SetIdentifier("tower");
    tower->SetBoundingBox(2, 6, 2, 0);
    scene.AttachObject(tower);
    auto* hero = new CGlobalCharacter("hero");
    hero->position = Vector3(10, 1, 20);
    hero->SetBoundingBox(1, 2, 1, 0);
    scene.AttachObject(hero);

    // The point is off by 0.05 on two axes, about 0.07 in all, which is inside the tolerance of
    // 0.1. The next one is off by 0.5 and finds nothing.
    EXPECT_EQ(tower, scene.GetObjectAtPosition(Vector3(200.05f, 0, 299.95f), 0.1f));
    EXPECT_EQ(nullptr, scene.GetObjectAtPosition(Vector3(200.5f, 0, 300), 0.1f));
    EXPECT_EQ(nullptr, scene.GetObjectAtPosition(Vector3(-5, 0, -5), 1)) << "outside the tiles";
    Vector3 p;
    ASSERT_TRUE(scene.GetObjectPoint("tower", p));
    EXPECT_EQ(Vector3(200, 6, 300), p) << "raised by its height";
    ASSERT_TRUE(scene.GetObjectPoint("hero", p)) << "the global objects come second";
    // The height of 2 is added to the object's own y of 1, so the point does not start from ground
    // level.
    EXPECT_EQ(Vector3(10, 3, 20), p);
    EXPECT_FALSE(scene.GetObjectPoint("nobody", p));
    EXPECT_FALSE(scene.GetObjectPoint("", p));
}

namespace
{
// A scene in the no-device mode, its camera looking along +x from (100, 1, 100).
struct CameraScene : testing::Test
{
    void SetUp() override
    {
        // There is no device, but the view still gets a size, because picks and projections fail
        // without one.
        scene.RestoreDeviceObjects(nullptr, 640, 480);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(100, 1, 100), at(101, 1, 100);
        camera->SetViewParams(&eye, &at);
    }
    CSceneObject scene;
};
} // namespace

TEST_F(CameraScene, PointPickGoesByTheDistance)
{
    FakeTerrain terrain;
    scene.SetTerrain(&terrain);
    struct Case
    {
        float terrainAt, maxDistance, expected;
    };
    // The default distance is the view radius, 40.
    const Case cases[] = {{30, 50, 30}, {60, 50, -1}, {-1, 50, -1}, {35, 0, 35}, {45, 0, -1}};
    for (const Case& c : cases)
    {
        terrain.rayDistance = c.terrainAt;
        // The odd starting value shows whether the pick wrote to the point; on a miss it must be
        // left alone.
        Vector3 point(-7, -7, -7);
        // (320, 240) is the middle of the 640 by 480 view, so the ray runs straight along +x and a
        // hit at distance 30 lies at x = 130.
        EXPECT_FLOAT_EQ(c.expected, scene.PickPoint(320, 240, c.maxDistance, &point))
            << c.terrainAt << " within " << c.maxDistance;
        if (c.expected > 0)
        {
            EXPECT_NEAR(100 + c.terrainAt, point.x, 1e-3f);
        }
        else
        {
            EXPECT_EQ(Vector3(-7, -7, -7), point);
        }
    }
    scene.SetViewSize(0, 0);
    terrain.rayDistance = 10;
    EXPECT_EQ(-1.0f, scene.PickPoint(320, 240, 50, nullptr)) << "no view, no pick";
    scene.SetTerrain(nullptr);
}

TEST_F(CameraScene, ProjectsPointsInFrontOfTheCamera)
{
    Vector3 screen;
    // The point lies on the view axis, ten units ahead, and so must land in the middle of the
    // screen.
    ASSERT_TRUE(scene.ProjectPoint(Vector3(110, 1, 100), screen));
    EXPECT_NEAR(320, screen.x, 0.01f);
    EXPECT_NEAR(240, screen.y, 0.01f);
    EXPECT_GT(screen.z, 0);
    EXPECT_LT(screen.z, 1);
    ASSERT_TRUE(scene.ProjectPoint(Vector3(110, 2, 100), screen));
    EXPECT_LT(screen.y, 240) << "higher is up the screen";
    // The perspective divide alone would mirror a point behind the eye onto the screen, so such
    // points have to be refused explicitly.
    EXPECT_FALSE(scene.ProjectPoint(Vector3(90, 1, 100), screen)) << "behind the eye";
    scene.SetViewSize(0, 0);
    // The same point projected at the start of the test, so the missing view size is what makes it
    // fail now.
    EXPECT_FALSE(scene.ProjectPoint(Vector3(110, 1, 100), screen));
}

TEST_F(CameraScene, TogglePlayerAndTerrainResnaps)
{
    auto* first = new CGlobalCharacter("first");
    auto* second = new CGlobalCharacter("second");
    first->position = Vector3(100, -3, 100);
    second->position = Vector3(104, 5, 100);
    auto* far = new CGlobalCharacter("far");
    far->position = Vector3(300, -3, 300);
    for (CGlobalCharacter* c : {first, second, far})
        scene.AttachObject(c);
    scene.SetCurrentPlayer(first);
    // The switch goes to the character four units away, and the camera has to follow the new
    // player as well.
    EXPECT_EQ(second, scene.TogglePlayer());
    EXPECT_EQ(second, scene.GetCamera()->GetFollowTarget());
    // A global player hands over to its first reference.
    second->AddReference(first);
    EXPECT_EQ(first, scene.TogglePlayer());

    FakeTerrain terrain;
    terrain.height = 0;
    scene.SetTerrain(&terrain);
    // The region reaches ten units around (100, 100). The first character is below the new ground
    // height of 0 and is lifted, the second is inside the region but already above it, and the one
    // at (300, 300) is not touched although it is also below.
    scene.OnTerrainChanged(Vector3(100, 0, 100), 10);
    EXPECT_EQ(0.0f, first->position.y) << "lifted onto the ground";
    EXPECT_EQ(5.0f, second->position.y) << "above the ground it stays";
    EXPECT_EQ(-3.0f, far->position.y) << "outside the region";
    // The terrain is a local, so the scene lets go of it before the test ends.
    scene.SetTerrain(nullptr);

    // Deleting the players one by one, the last one too, leaves none behind in the tiles.
    for (CGlobalCharacter* c : {first, second, far})
        scene.DeleteObject(c);
    EXPECT_EQ(scene.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(scene.GetGlobalObject("far"), nullptr);
}

namespace
{
// Counts its runs and notes which effect was current during the call. Its result of 2 lets a test
// see where the return value ends up.
struct CountingParticleStep : IModelParticleStep
{
    int RunParticleStep(SceneState* state) override
    {
        ++runs;
        effect = state->currentEffect;
        return 2;
    }
    bool IsEmpty() const override { return empty; }
    int runs = 0, effect = -1;
    bool empty = false;
};
} // namespace

TEST_F(CameraScene, TheFrameRunsTheParticleStepUnderTheParticleEffect)
{
    CountingParticleStep step;
    // ParticleStep hands out a reference to a slot shared by the whole program. The old value is
    // kept so that it can be put back, since the slot would otherwise point to a local that is
    // gone.
    IModelParticleStep* previous = AssetLoaders::ParticleStep();
    AssetLoaders::ParticleStep() = &step;
    scene.EnableScene(true);
    auto* player = new CGlobalCharacter("player");
    player->position = Vector3(90, 0, 100);
    scene.AttachObject(player);
    scene.SetCurrentPlayer(player);
    EXPECT_EQ(0, scene.AdvanceScene(0.1));
    EXPECT_EQ(0, scene.AdvanceScene(0.1));
    EXPECT_EQ(2, step.runs) << "once a frame";
    EXPECT_EQ(13, step.effect);
    // Running the pass alone returns the step's own result, while a whole frame returned 0 above.
    // This is also the third run, which the count after the empty frame relies on.
    EXPECT_EQ(2, scene.RenderSelection(CSceneObject::PASS_PARTICLES, 0.1));
    step.empty = true;
    scene.AdvanceScene(0.1);
    EXPECT_EQ(3, step.runs) << "no systems, no pass";
    AssetLoaders::ParticleStep() = previous;
}
