// Mesh physics objects: the name suffixes, the lazily built actor and its release, the
// forwarding to the inner mesh object and the script text the tile writer saves.
#include "characters/physics/MeshPhysicsObject.h"
#include "scene/objects/MeshObject.h"
#include "tests/characters/CharacterTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace VornEngine;
using VornTest::MeshFiles;

struct MeshPhysicsTest : ::testing::Test
{
    // The objects under test are never handed a world; they reach this one through the instance.
    // It is started first because a world that has not been started builds no actors.
    MeshPhysicsTest()
    {
        world.InitPhysics();
        CPhysicsWorld::SetInstance(&world);
    }
    // This body runs before the members are destroyed, so the instance never points at a dead
    // world.
    ~MeshPhysicsTest() override { CPhysicsWorld::SetInstance(nullptr); }

    // The unit box spans x -0.5 to 0.5 and y 0 to 1, so a ray from x -10 at half its height meets
    // the near face after 9.5, well within the 100 allowed.
    bool HitsAlongX(CBaseObject** owner = nullptr)
    {
        IScenePhysics::RayHit hit;
        const bool found = world.RaycastClosest(Vector3(-10, 0.5f, 0), Vector3(1, 0, 0), 100, hit);
        if (owner)
            *owner = hit.object;
        return found;
    }

    // Declared before the world, so it is destroyed after it: the meshes outlive the physics built
    // from them.
    MeshFiles files;
    CPhysicsWorld world;
};

TEST_F(MeshPhysicsTest, NameSuffixesTurnPhysicsOffOrAllowAnEarlyBuild)
{
    const struct
    {
        // The parts after an underscore at the end of the name decide. _a, _b and _p turn physics
        // off, and _r allows the early build. They combine, as in wall_r_p, and an unlisted part
        // such as _t does not hide the _r after it. The leading a of a_t_r has no underscore
        // before it and does not count.
        const char* file;
        bool physics;
        bool earlyBuild;
    } cases[] = {
        {"rock_b.x", false, false},  {"tree_a.x", false, false}, {"glass_p.x", false, false},
        {"wall_r_p.x", false, true}, {"wall_r.x", true, true},   {"plain.x", true, false},
        {"x.x", true, false},        {"a_t_r.x", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        CMeshPhysicsObject object;
        object.InitObject(files.UnitBox(c.file), 1, 1, 1, true, Matrix4::Identity());
        EXPECT_EQ(object.IsPhysicsEnabled(), c.physics);
        EXPECT_EQ((object.GetFlags() & CMeshPhysicsObject::FLAG_PHYSICS_BEFORE_BUILT) != 0,
                  c.earlyBuild);
        // A half-built object gets an actor only when the early build is allowed and physics is
        // on: wall_r_p.x has the flag but still gets none.
        object.SetCtorPercentage(0.5f); // still being built
        object.LoadPhysics();
        EXPECT_EQ(object.GetPhysicsActor() != nullptr, c.physics && c.earlyBuild);
        object.SetCtorPercentage(1);
        object.LoadPhysics();
        EXPECT_EQ(object.GetPhysicsActor() != nullptr, c.physics);
        std::string text;
        object.ToString(text, CBaseObject::TOSTRING_NO_ASSET_LINE);
        // The text carries the switch as the suffix left it, not the true that was passed to
        // InitObject.
        EXPECT_NE(text.find(c.physics ? ", true, " : ", false, "), std::string::npos) << text;
    }
    // Each row's object died at the end of its pass and took its actor with it.
    EXPECT_EQ(world.GetActorCount(), 0u);
}

TEST_F(MeshPhysicsTest, TheActorComesWhenAskedAndGoesOnDetachDisableAndExit)
{
    CMeshPhysicsObject object;
    object.InitObject(files.UnitBox(), 1, 1, 1, true, Matrix4::Identity());
    EXPECT_EQ(object.GetPhysicsFlags(), uint32_t(CMeshPhysicsObject::PHYSICS_ON));
    EXPECT_FALSE(HitsAlongX());
    object.LoadPhysics();
    CBaseObject* owner = nullptr;
    ASSERT_TRUE(HitsAlongX(&owner));
    EXPECT_EQ(owner, &object);
    EXPECT_TRUE(world.HasShape(&object));
    PhysicsActor* first = object.GetPhysicsActor();
    object.LoadPhysics(); // one actor at most
    EXPECT_EQ(object.GetPhysicsActor(), first);
    EXPECT_EQ(world.GetActorCount(), 1u);

    // Detaching drops the actor but leaves the switch on, so the next LoadPhysics builds a new
    // one.
    object.OnDetach(2);
    EXPECT_EQ(object.GetPhysicsActor(), nullptr);
    EXPECT_FALSE(HitsAlongX());
    EXPECT_TRUE(object.IsPhysicsEnabled());

    object.LoadPhysics();
    // Switching off releases the actor at once, without waiting for a detach.
    object.EnablePhysics(false);
    EXPECT_FALSE(HitsAlongX());
    EXPECT_EQ(object.GetPhysicsFlags() & CMeshPhysicsObject::PHYSICS_OFF,
              uint32_t(CMeshPhysicsObject::PHYSICS_OFF));
    object.EnablePhysics(true); // only clears the off value
    EXPECT_EQ(object.GetPhysicsActor(), nullptr);
    // Switching back on builds nothing by itself, so the actor has to be asked for again.
    object.LoadPhysics();
    EXPECT_TRUE(HitsAlongX());

    // The world's exit takes the actor with it; the object forgets it.
    world.ExitPhysics();
    EXPECT_EQ(object.GetPhysicsActor(), nullptr);
    EXPECT_FALSE(world.HasShape(&object));
}

TEST_F(MeshPhysicsTest, AFailedBuildTurnsPhysicsOff)
{
    CMeshPhysicsObject object;
    object.InitObject(files.Box("glass.x", Vector3(), Vector3(1, 1, 1), 128000), 1, 1, 1, true,
                      Matrix4::Identity());
    // This mesh yields no actor, and the failure switches physics off for the object, so later
    // calls build nothing either.
    object.LoadPhysics();
    EXPECT_EQ(object.GetPhysicsActor(), nullptr);
    EXPECT_FALSE(object.IsPhysicsEnabled());
    CMeshPhysicsObject empty; // no inner object
    // Having nothing to build from does not count as a failure: the call returns with the switch
    // still on. The getters answer 0 and null in this state.
    empty.LoadPhysics();
    EXPECT_TRUE(empty.IsPhysicsEnabled());
    EXPECT_EQ(empty.GetScaling(), 0);
    EXPECT_EQ(empty.GetPrimaryAsset(), nullptr);
}

TEST_F(MeshPhysicsTest, TheActorStandsWhereTheInnerObjectDraws)
{
    CMeshPhysicsObject object;
    object.InitObject(files.UnitBox(), 1, 1, 1, true, Matrix4::Scaling(2, 2, 2));
    object.SetPosition(Vector3(5, 0, 0));
    // The turn is about y, so the ray going straight down through the center at x 5 meets the top
    // face at the same height.
    object.SetFacing(0.3f);
    EXPECT_EQ(object.GetScaling(), 2.0f);
    EXPECT_EQ(object.GetPrimaryAsset(), object.GetMeshObject()->GetPrimaryAsset());
    EXPECT_EQ(object.GetViewClippingObject(), object.GetMeshObject());
    Vector3 inner;
    // The position set on the outer object has to reach the inner one, since that is what gets
    // drawn.
    object.GetMeshObject()->GetPosition(inner);
    EXPECT_EQ(inner, Vector3(5, 0, 0));
    Matrix4 drawn;
    object.GetRenderMatrix(drawn);
    EXPECT_EQ(drawn, object.GetWorldMatrix());
    object.LoadPhysics();
    IScenePhysics::RayHit hit;
    // The ray starts at y 10 and the scaled top is at y 2, so the distance is 8.
    ASSERT_TRUE(world.RaycastClosest(Vector3(5, 10, 0), Vector3(0, -1, 0), 100, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f); // scaled to 2 high
}

std::string Written(CMeshPhysicsObject& object, int32_t flags)
{
    std::string text;
    object.ToString(text, flags);
    return text;
}

TEST_F(MeshPhysicsTest, ToStringWritesTheLinesThatRecreateIt)
{
    CMeshPhysicsObject object;
    object.InitObject(files.UnitBox(), 1, 2, 3, true, Matrix4::Translation(0, 0, 4));
    object.SetPosition(Vector3(1, 2, 3));
    object.SetFacing(0.5f);
    // Shared by the rows below. The matrix is written as four rows of three numbers without its
    // constant fourth column, so the last three are the translation (0, 0, 4). The object's own
    // position is not mixed in; it follows as a separate SetPosition call.
    const std::string body =
        ", asset, 1.000000,2.000000,3.000000, true, \"1.000000,0.000000,0.000000,0.000000,"
        "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,4.000000\");\n"
        "player:SetPosition(1.000000, 2.000000, 3.000000);player:SetFacing(0.500000);";
    const struct
    {
        const char* name;
        // 18 is 0x10 and 2 together. The rows with 0x10 have no asset line. The rows with 18 also
        // write an empty name and add the object to sceneLoader, while the others keep the name
        // and attach it to the scene.
        int32_t flags;
        std::string expected;
    } cases[] = {
        {"g_house", 0,
         "asset = VornAsset.LoadStaticMesh(\"\", [[box.x]]);\n"
         "player = VornScene.CreateMeshPhysicsObject(\"g_house\"" +
             body + "VornScene.Attach(player);\n"},
        {"house", 18,
         "player = VornScene.CreateMeshPhysicsObject(\"\"" + body +
             "sceneLoader:AddChild(player);\n"},
        {"", 18,
         "player = VornScene.CreateMeshPhysicsObject(\"\"" + body +
             "sceneLoader:AddChild(player);\n"},
        {"g_a\"b]]", 0x10,
         "player = VornScene.CreateMeshPhysicsObject(\"g_a\\\"b]]\"" + body +
             "VornScene.Attach(player);\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the name changes on the shared object, so a difference in the text comes from the
        // name or the flags.
        object.SetIdentifier(c.name);
        EXPECT_EQ(Written(object, c.flags), c.expected);
    }

    // A key that would close a long bracket is written as a quoted string.
    CMeshPhysicsObject odd;
    odd.InitObject(files.UnitBox("odd]]\".x"), 1, 1, 1, false, Matrix4::Identity());
    const std::string text = Written(odd, 0);
    // Compares just the asset line, up to and including its line break.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "asset = VornAsset.LoadStaticMesh(\"\", \"odd]]\\\".x\");\n");

    CMeshPhysicsObject empty;
    // Drops earlier messages, so the one found below comes from this call.
    VornTest::TakeLog();
    EXPECT_EQ(Written(empty, 0), "");
    EXPECT_NE(VornTest::TakeLog().find(
                  "mesh entity not found when converting mesh physics object to string."),
              std::string::npos);
}

TEST(DynamicPhysicsObject, KeepsNothing)
{
    CDynamicPhysicsObject object;
    // A null mesh is accepted, and the object still reports the base type afterwards.
    object.InitObject(nullptr, 1, 2, 3, true);
    EXPECT_EQ(object.GetType(), CBaseObject::TYPE_BASE);
}

} // namespace
