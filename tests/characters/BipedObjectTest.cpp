// The character object: defaults without a model, text events, walking speed and stopping,
// the size scale, placement, and the tile script.
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "core/assets/StoreEntities.h"
#include "core/attributes/AttributeClass.h"
#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXLoader.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tools/modelgen/MdxFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VornEngine;
using VornTest::FakeCharacter;
using VornTest::FakeWorld;

// Looks a field up by its exact name in the object's own attribute class. Callers dereference the
// result directly, so a renamed field crashes the test instead of failing an expectation.
const CAttributeField* Field(CBipedObject& o, const char* name)
{
    return o.GetAttributeClass()->GetField(name);
}

TEST(BipedObject, WithoutAModelAnswersTheDefaults)
{
    CBipedObject biped;
    EXPECT_EQ(biped.GetType(), 4);
    EXPECT_EQ(biped.GetMyType(), 40);
    EXPECT_EQ(biped.GetPrimaryTechniqueHandle(), 12);
    EXPECT_EQ(biped.GetAttributeClassID(), 3);
    EXPECT_FLOAT_EQ(biped.GetSizeScale(), 1.0f);
    EXPECT_FLOAT_EQ(biped.GetSpeedScale(), 1.0f);
    // Starts at -1 so that a getter that writes nothing is told apart from one that writes the
    // default 0.
    int animation = -1;
    Field(biped, "Animation ID")->Get(&biped, &animation);
    EXPECT_EQ(animation, 0);
    // The same scale of 2 gives a physics radius of 0.8 once a character has a model, as the size
    // tests below expect. Without one the radius stays at 0.4.
    biped.SetSizeScale(2);
    EXPECT_FLOAT_EQ(biped.GetRadius(), 0.2f);
    EXPECT_FLOAT_EQ(biped.GetPhysicsRadius(), 0.4f);
    EXPECT_FLOAT_EQ(biped.GetPhysicsHeight(), 1.6f);
    // Setting the facing also moves the facing target, so no turn is left over for later steps.
    biped.SetFacing(1.0f);
    EXPECT_FLOAT_EQ(biped.GetFacingTarget(), 1.0f);
    // Without a VornX character model the script is the comment line alone, its name quoted.
    biped.SetIdentifier("a\"b\nc");
    std::string script;
    biped.ToString(script, 0);
    EXPECT_EQ(script, "-- a\\\"b\\nc\n");
}

// Each row queues its texts on a new character, runs one step and compares the order, speed and
// animation left behind. The second and third rows show that two events and one event split by a
// semicolon end the same way: the later stop cancels the walk. For "anim 5" the speed of 4 comes
// from the fake instance, whose table gives animation 5 that speed.
TEST(BipedObject, TextEventsOfOneStepRunInOrder)
{
    // Registers itself as the scene services and unregisters when destroyed, so it is declared
    // before the characters that use it. Its default terrain is flat at height 0.
    FakeWorld world;
    struct Case
    {
        std::vector<std::string> events;
        int waypointType;
        float speed;
        int animation;
    };
    const Case cases[] = {
        {{"walk 10 20"}, BipedWayPoint::GOTO, 0, 0},
        {{"walk 10 20", "stop"}, BipedWayPoint::NONE, 0, 0},
        {{"walk 10 20;stop"}, BipedWayPoint::NONE, 0, 0},
        {{"anim 5"}, BipedWayPoint::FORWARD, 4, 5},
        {{"5 anim 7"}, BipedWayPoint::NONE, 0, 0}, // a leading number drops the event
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.events.front());
        FakeCharacter f;
        // Starts away from the goal at x 10, z 20, so the walk order is not already fulfilled when
        // it is checked.
        f.biped.SetPosition(Vector3(1, 0, 1));
        for (const std::string& e : c.events)
            f.biped.AddEvent(ObjectEvent(e));
        // A step of zero length still handles the queued events and empties the queue, while no
        // time passes to move the character.
        f.biped.TimeStep(0.0, 0);
        EXPECT_TRUE(f.biped.GetEvents().empty());
        EXPECT_EQ(f.biped.GetCurrentWaypoint().type, c.waypointType);
        EXPECT_FLOAT_EQ(f.biped.GetSpeed(), c.speed);
        EXPECT_EQ(f.anim->GetCurrentAnimation(), c.animation);
        if (c.waypointType == BipedWayPoint::GOTO)
        {
            // The two numbers of a walk text are x and z; the height of the goal is 0 here.
            const Vector3 goal = f.biped.GetCurrentWaypoint().position;
            EXPECT_EQ(goal, Vector3(10, 0, 20));
        }
    }
}

TEST(BipedObject, WalkingSpeedAndStopping)
{
    CBipedObject biped;
    // A negative speed is kept as its magnitude, so -3 reads back as 3. Any speed other than zero
    // on an idle character also brings a forward order, and a speed of zero takes that order away
    // again.
    biped.SetWalkSpeed(-3);
    EXPECT_FLOAT_EQ(biped.GetSpeed(), 3.0f);
    ASSERT_EQ(biped.GetWaypoints().size(), 1u);
    EXPECT_EQ(biped.GetCurrentWaypoint().type, BipedWayPoint::FORWARD);
    biped.SetWalkSpeed(0);
    EXPECT_TRUE(biped.GetWaypoints().empty());

    // A ride order survives ForceStop; any other is cleared.
    for (int type : {BipedWayPoint::RIDE, BipedWayPoint::GOTO})
    {
        BipedWayPoint w;
        w.type = type;
        // The ride order of the first pass outlives ForceStop, so it has to be removed before the
        // second pass counts its own.
        biped.ClearWaypoints();
        biped.AddWaypoint(w);
        biped.SetWalkSpeed(2);
        biped.ForceStop();
        EXPECT_FLOAT_EQ(biped.GetSpeed(), 0.0f);
        EXPECT_EQ(biped.GetWaypoints().size(), type == BipedWayPoint::RIDE ? 1u : 0u);
    }
}

TEST(BipedObject, ASizeScaleOfZeroLeavesTheRadiusFinite)
{
    FakeCharacter f;
    f.biped.SetSizeScale(2);
    EXPECT_FLOAT_EQ(f.biped.GetPhysicsRadius(), 0.8f);
    // Scaling from 0 back to 1 is the risky step: a radius adjusted by the ratio of new to old
    // scale would divide by zero and stay infinite or NaN from then on.
    f.biped.SetSizeScale(0);
    f.biped.SetSizeScale(1);
    EXPECT_TRUE(std::isfinite(f.biped.GetPhysicsRadius()));
    EXPECT_FLOAT_EQ(f.biped.GetSizeScale(), 1.0f);
}

TEST(BipedObject, StopDropsTheMovementStatesAndTheNextStepStands)
{
    FakeCharacter f;
    CBipedStateManager* states = f.biped.GetBipedStateManager(true);
    // Adding the action only lists the state. The update that follows plays "f", and the 4 that
    // the fake instance reports for it becomes the character's speed.
    states->AddAction(CBipedStateManager::ACTION_FORWARD);
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "f");
    EXPECT_FLOAT_EQ(f.biped.GetSpeed(), 4.0f);
    EXPECT_EQ(f.biped.GetCurrentWaypoint().type, BipedWayPoint::FORWARD);
    // The movement states go at once, but the stand animation, whose name is the empty string, is
    // checked only after the next update has played it.
    f.biped.Stop();
    EXPECT_FALSE(states->HasMovementState());
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "");
    EXPECT_FLOAT_EQ(f.biped.GetSpeed(), 0.0f);
    EXPECT_TRUE(f.biped.GetWaypoints().empty());
}

TEST(BipedObject, AVornXCharacterScriptQuotesAndKeepsLongNames)
{
    VornTest::MeshFiles files;
    // Puts itself in the global loader slot for its lifetime, so it must exist before the model is
    // loaded. It ignores the path and hands out the humanoid, which is why an empty file will do.
    VornTest::HumanoidLoader loader;
    VornTest::WriteFile("a\"b.x", "");
    VornXEntity* model = files.Assets().LoadVornXModel("", "a\"b.x");
    ASSERT_NE(model, nullptr);
    CBipedObject biped;
    biped.InitObject(model);
    // Gives back the reference obtained from the load. The character goes on using the model, so
    // releasing it a second time would be wrong.
    model->Release();
    // 603 characters, long enough to show a fixed buffer cutting the name short. In the script
    // only the quote gains a backslash; the closing brackets mean nothing inside a quoted string
    // and pass unchanged.
    const std::string name = std::string(600, 'n') + "\"]]";
    biped.SetIdentifier(name);
    biped.SetSizeScale(2);
    std::string script;
    biped.ToString(script, 0);
    EXPECT_NE(script.find("VornAsset.LoadVornX(\"\", \"a\\\"b.x\");"), std::string::npos) << script;
    EXPECT_NE(
        script.find("VornScene.CreateCharacter (\"" + std::string(600, 'n') + "\\\"]]\", asset"),
        std::string::npos);
    EXPECT_NE(script.find("playerChar:SetSizeScale(2.000000);"), std::string::npos);
    EXPECT_NE(script.find("playerChar:SetSkin(0);"), std::string::npos);
}

TEST(BipedObject, ARideChainThatLoopsEndsInTheRenderMatrix)
{
    VornTest::MeshFiles files;
    VornTest::HumanoidLoader loader;
    VornTest::WriteFile("horse.x", "");
    VornXEntity* model = files.Assets().LoadVornXModel("", "horse.x");
    ASSERT_NE(model, nullptr);
    CBipedObject a, b;
    a.SetIdentifier("a");
    b.SetIdentifier("b");
    for (CBipedObject* rider : {&a, &b})
    {
        rider->InitObject(model);
        ASSERT_NE(rider->GetCharacterAnimInstance(), nullptr);
        // Without attachment point 0 there would be no mount point to follow, and the loop below
        // would end early for the wrong reason.
        ASSERT_TRUE(rider->GetCharacterAnimInstance()->HasAttachmentPoint(0));
    }
    model->Release();
    BipedWayPoint ride;
    ride.type = BipedWayPoint::RIDE;
    ride.name = "b";
    a.AddWaypoint(ride);
    // The order holds just the name of the mount, while the reference list holds the object
    // itself, so both are set for each rider.
    a.AddReference(&b);
    ride.name = "a";
    b.AddWaypoint(ride);
    b.AddReference(&a);
    Matrix4 m;
    a.GetRenderMatrix(m); // each of them rides the other: eight mounts deep, then it stops
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(m.m[i / 4][i % 4]));
}

} // namespace

namespace
{
using namespace VornEngine;

TEST(BipedObject, AnMdxCharacterPlaysThroughItsMdxInstance)
{
    VornTest::MeshFiles files;
    RegisterMdxLoader();
    const VornFixtures::Bytes bytes = VornFixtures::MakeMdxReference();
    VornTest::WriteFile("walker.mdx", std::string(bytes.begin(), bytes.end()));
    MultiAnimationEntity* model = files.Assets().LoadMultiAnimation("", "walker.mdx", 0);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->IsValid());
    CBipedObject biped;
    biped.InitObject(model);
    model->Release();
    // The cast proves that the character got the engine's MDX instance and not some other kind of
    // animation instance.
    auto* instance = dynamic_cast<CMDXAnimInstance*>(biped.GetAnimInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetCurrentSequence(), 0); // Stand
    // A value no walk animation reports, so the check below shows that the call really wrote a
    // speed.
    float speed = -1;
    instance->LoadDefaultWalkAnim(&speed);
    EXPECT_EQ(instance->GetCurrentSequence(), 1);
    EXPECT_FLOAT_EQ(speed, 3); // "Walk Fast": 300 x 0.01
    // The loader slot is global and would otherwise stay filled for tests that run later in the
    // same process.
    AssetLoaders::Mdx() = nullptr;
}

} // namespace
