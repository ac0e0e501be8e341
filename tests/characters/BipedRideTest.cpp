// Riding: a character mounts another by name through the state manager, follows its mount
// point while mounted, and a jump takes it off again; an MDX character's script is the comment
// line alone.
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "models/mdx/MDXLoader.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tools/modelgen/MdxFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace VornEngine;
using SM = CBipedStateManager;

// Global objects by name for the mount's look-up.
struct Names : VornTest::FakeWorld
{
    // A linear search in list order: the first object with the name wins, and an unknown name
    // gives null, which is how the mount on "nobody" comes to nothing.
    CBaseObject* GetGlobalObject(const std::string& name) override
    {
        for (CBaseObject* o : objects)
            if (o->GetIdentifier() == name)
                return o;
        return nullptr;
    }
    // Borrowed pointers to objects that live in the test body. The list must be filled before a
    // mount by name can succeed.
    std::vector<CBaseObject*> objects;
};

TEST(BipedRide, MountsByNameRidesAndJumpsOff)
{
    Names world;
    VornTest::MeshFiles files;
    VornTest::HumanoidLoader loader;
    VornTest::WriteFile("horse.x", "");
    VornXEntity* model = files.Assets().LoadVornXModel("", "horse.x");
    ASSERT_NE(model, nullptr);
    CBipedObject rider, horse;
    rider.SetIdentifier("rider");
    horse.SetIdentifier("horse");
    rider.InitObject(model);
    horse.InitObject(model);
    model->Release();
    world.objects = {&rider, &horse};
    horse.SetPosition(Vector3(50, 0, 50));

    SM* states = rider.GetBipedStateManager(true);
    states->AddAction(SM::ACTION_MOUNT, "nobody");
    EXPECT_FALSE(states->IsMounted()); // no such object: nothing changes
    // A successful mount changes three things together: the mounted flag, a ride order as the
    // current waypoint, and a reference to the horse. The jump further down has to undo all three.
    states->AddAction(SM::ACTION_MOUNT, "horse");
    ASSERT_TRUE(states->IsMounted());
    EXPECT_EQ(rider.GetCurrentWaypoint().type, BipedWayPoint::RIDE);
    EXPECT_TRUE(rider.HasReference(&horse));
    states->AddAction(SM::ACTION_FORWARD);
    EXPECT_TRUE(states->GetStates().empty()); // ignored while mounted

    // The rider never had a position set, so being near x 50, z 50 can only come from following
    // the horse. The tolerance of 5 leaves room for the offset of the mount point from the horse's
    // origin.
    rider.WaypointStep(0.1f);
    Vector3 p;
    rider.GetPosition(p);
    EXPECT_NEAR(p.x, 50, 5) << "at the horse's mount point";
    EXPECT_NEAR(p.z, 50, 5);

    // The list then holds the jump start alone, so the forward action refused while mounted was
    // dropped and not saved for later.
    states->AddAction(SM::ACTION_JUMP);
    EXPECT_FALSE(states->IsMounted());
    EXPECT_TRUE(rider.GetWaypoints().empty());
    EXPECT_FALSE(rider.HasReference(&horse));
    EXPECT_EQ(states->GetStates(), std::vector<int>{SM::STATE_JUMP_START});
}

TEST(BipedRide, AnMdxCharacterAnimatesAndItsScriptIsTheCommentLine)
{
    VornTest::MeshFiles files;
    // Remembers the global loader so that the end of the test can put back whatever was registered
    // before.
    IMdxLoader* before = AssetLoaders::Mdx();
    RegisterMdxLoader();
    const VornFixtures::Bytes bytes = VornFixtures::MakeMdxReference();
    VornTest::WriteFile("beast.mdx", std::string(bytes.begin(), bytes.end()));
    MultiAnimationEntity* model = files.Assets().LoadMultiAnimation("", "beast.mdx", 0);
    ASSERT_NE(model, nullptr);
    {
        // The inner block destroys the character before the model is released and the loader slot
        // is restored.
        CBipedObject beast;
        beast.SetIdentifier("beast");
        beast.InitObject(model);
        EXPECT_NE(beast.GetAnimInstance(), nullptr);
        // An MDX character animates through the general instance only. The null character instance
        // goes with the script below being no more than the comment line.
        EXPECT_EQ(beast.GetCharacterAnimInstance(), nullptr);
        beast.SetSizeScale(2);
        EXPECT_FLOAT_EQ(beast.GetSizeScale(), 2.0f);
        EXPECT_FLOAT_EQ(beast.GetPhysicsRadius(), 0.8f);
        std::string script;
        beast.ToString(script, 0);
        EXPECT_EQ(script, "-- beast\n");
    }
    model->Release();
    AssetLoaders::Mdx() = before;
}

} // namespace
