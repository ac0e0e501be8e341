// The physics world on real Bullet: the shape cache, baked scale and rigid poses, the rays, and
// meshes that give no actor.
#include "characters/physics/PhysicsWorld.h"
#include "characters/physics/MeshPhysicsObject.h"
#include "core/assets/AssetLoaders.h"
#include "core/report/Report.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/FixedTriangleMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VornEngine;
using VornTest::MeshFiles;

constexpr float kHalfPi = 1.5707964f;

Matrix4 Placed(const Vector3& scale, float turnY, const Vector3& position)
{
    Matrix4 m = Matrix4::Scaling(scale.x, scale.y, scale.z) * Matrix4::RotationY(turnY);
    m.SetTranslation(position);
    return m;
}

struct PhysicsWorldTest : ::testing::Test
{
    PhysicsWorldTest() { world.InitPhysics(); }
    MeshFiles files;
    CPhysicsWorld world;
};

TEST_F(PhysicsWorldTest, ScalesWithinTheToleranceShareOneBuild)
{
    const struct
    {
        float first, second;
        size_t shapes;
    } cases[] = {{1.0f, 1.01f, 1}, {1.0f, 1.1f, 2}, {2.0f, 2.0f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        world.ResetPhysics();
        MeshEntity* box = files.UnitBox();
        PhysicsActor* a = world.CreateStaticMesh(box, Placed(Vector3(1, 1, 1) * c.first, 0, {}));
        PhysicsActor* b = world.CreateStaticMesh(box, Placed(Vector3(1, 1, 1) * c.second, 0, {}));
        EXPECT_NE(a, nullptr);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(world.GetShapeCount(), c.shapes);
        EXPECT_EQ(world.GetActorCount(), 2u);
    }
}

TEST_F(PhysicsWorldTest, TwoMeshesOfOneFileUnderTwoKeysBuildTwice)
{
    MeshEntity* a = files.UnitBox("a.x");
    MeshEntity* b = files.UnitBox("b.x");
    world.CreateStaticMesh(a, Matrix4::Identity());
    world.CreateStaticMesh(b, Matrix4::Identity());
    EXPECT_EQ(world.GetShapeCount(), 2u);
}

TEST_F(PhysicsWorldTest, ARayHitsTheTurnedScaledBoxWhereItStands)
{
    // Scaled (2,1,1) and turned a quarter about y, the box spans x 4.5..5.5 and z -1..1.
    CMeshPhysicsObject owner;
    PhysicsActor* actor =
        world.CreateStaticMesh(files.UnitBox(), Placed(Vector3(2, 1, 1), kHalfPi, {5, 0, 0}));
    ASSERT_NE(actor, nullptr);
    world.SetActorOwner(actor, &owner);
    IScenePhysics::RayHit hit;
    ASSERT_TRUE(world.RaycastClosest(Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR((hit.point - Vector3(4.5f, 0.5f, 0)).Length(), 0, 1e-4f);
    EXPECT_NEAR((hit.normal - Vector3(-1, 0, 0)).Length(), 0, 1e-4f);
    EXPECT_EQ(hit.object, &owner);
    // Along z it is 2 deep: from inside the far face is hit from behind.
    ASSERT_TRUE(world.RaycastClosest(Vector3(5, 0.5f, 0), Vector3(0, 0, 1), 100, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    EXPECT_NEAR((hit.normal - Vector3(0, 0, -1)).Length(), 0, 1e-4f);

    // A hit exactly at the maximum counts; short of it nothing is hit.
    EXPECT_TRUE(world.RaycastClosest(Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 4.5f, hit));
    EXPECT_FALSE(world.RaycastClosest(Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 4.49f, hit));

    world.ReleaseActor(actor);
    EXPECT_FALSE(world.RaycastClosest(Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 100, hit));
    EXPECT_EQ(world.GetActorCount(), 0u);
    world.ReleaseActor(actor); // no longer held: ignored
}

TEST_F(PhysicsWorldTest, AMirroredMatrixKeepsThePoseARotation)
{
    // A box from x 0 to 1 mirrored in x stands from 4 to 5 once moved to x 5.
    MeshEntity* box = files.Box("half.x", Vector3(0, 0, -0.5f), Vector3(1, 1, 0.5f));
    PhysicsActor* mirrored = world.CreateStaticMesh(box, Placed(Vector3(-1, 1, 1), 0, {5, 0, 0}));
    ASSERT_NE(mirrored, nullptr);
    IScenePhysics::RayHit hit;
    ASSERT_TRUE(world.RaycastClosest(Vector3(0, 0.5f, 0), Vector3(1, 0, 0), 100, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR((hit.normal - Vector3(-1, 0, 0)).Length(), 0, 1e-4f);
    // The mirrored build is its own: the plain one does not share it.
    world.CreateStaticMesh(box, Placed(Vector3(1, 1, 1), 0, {20, 0, 0}));
    EXPECT_EQ(world.GetShapeCount(), 2u);
}

TEST_F(PhysicsWorldTest, MeshesThatGiveNoActor)
{
    // Every subset marked as having no physics.
    EXPECT_EQ(
        world.CreateStaticMesh(files.Box("glass.x", Vector3(0, 0, 0), Vector3(1, 1, 1), 128000),
                               Matrix4::Identity()),
        nullptr);
    EXPECT_EQ(world.CreateStaticMesh(nullptr, Matrix4::Identity()), nullptr);
    EXPECT_EQ(world.CreateStaticMesh(files.UnitBox(), Matrix4::Scaling(0, 1, 1)), nullptr);

    // An index past the vertices: logged once, and the failed build is kept.
    // Triangle data whose last index is past its vertices.
    VornTest::CFixedMeshLoader bad({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 3});
    IMeshLoader* previous = AssetLoaders::Mesh();
    AssetLoaders::Mesh() = &bad;
    MeshEntity* mesh = files.Assets().LoadMesh("bad", "bad.x");
    VornTest::TakeLog();
    EXPECT_EQ(world.CreateStaticMesh(mesh, Matrix4::Identity()), nullptr);
    EXPECT_EQ(world.CreateStaticMesh(mesh, Matrix4::Identity()), nullptr);
    const std::string log = VornTest::TakeLog();
    EXPECT_NE(log.find("error: the physics triangles of mesh bad.x index past its vertices"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("index past"), log.rfind("index past"));
    const size_t shapes = world.GetShapeCount();
    EXPECT_EQ(shapes, 1u);
    AssetLoaders::Mesh() = previous;
    mesh->Release();
    EXPECT_EQ(world.GetActorCount(), 0u);
}

TEST_F(PhysicsWorldTest, NothingIsBuiltBeforeTheWorldStarts)
{
    CPhysicsWorld idle;
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_EQ(idle.CreateStaticMesh(files.UnitBox(), Matrix4::Identity()), nullptr);
    IScenePhysics::RayHit hit;
    EXPECT_FALSE(idle.RaycastClosest(Vector3(), Vector3(1, 0, 0), 10, hit));
    const CPhysicsWorld::Settings& s = idle.GetSettings();
    EXPECT_EQ(s.gravity, Vector3(0, -9.8f, 0));
    EXPECT_EQ(s.skinWidth, 0.01f);
}

TEST_F(PhysicsWorldTest, TheReportCountsLiveActors)
{
    EngineGlobals::SetGenerateReport(true);
    CReport* report = EngineGlobals::GetReport();
    report->SetValue("physics counts", 0);
    PhysicsActor* a = world.CreateStaticMesh(files.UnitBox(), Matrix4::Identity());
    world.CreateStaticMesh(files.UnitBox(), Matrix4::Translation(3, 0, 0));
    EXPECT_EQ(report->GetValue("physics counts"), 2);
    world.ReleaseActor(a);
    EXPECT_EQ(report->GetValue("physics counts"), 1);
    EngineGlobals::SetGenerateReport(false);
}

} // namespace
