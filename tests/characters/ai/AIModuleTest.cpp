// The AI module's choice of controllers, the face-tracking and follow controllers over
// perceived characters of a real scene, and the effects a character casts.
#include "characters/ai/AIModule.h"
#include "characters/ai/BipedController.h"
#include "characters/ai/CharacterEffect.h"
#include "characters/ai/MovieCtrler.h"
#include "characters/ai/SequenceCtler.h"
#include "scene/objects/MissileObject.h"
#include "tests/characters/ai/AISupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VornEngine;
using SM = CBipedStateManager;
using VornTest::AIWorld;

constexpr float kPi = 3.14159265f;

// Both characters share one scene, and me perceives only the name in its list. The other one
// stands about 2.83 away at 45 degrees from the facing of 0, so it is inside the tracking range of
// 4 and the follow range of 3 until a test moves it.
struct AIModuleTest : ::testing::Test
{
    AIModuleTest()
    {
        me = world.Add("me", Vector3(0, 0, 0));
        other = world.Add("other", Vector3(2, 0, 2)); // near and in front: tracked
        me->GetPerceivedNames() = {"other"};
        ai = AIWorld::Module(me);
    }
    // A sequence whose first step moves the key position (an instant key 0 passes over).
    void JumpSequence()
    {
        ai->SetSequenceMode(true);
        CSequenceCtler* s = ai->GetSequenceController();
        // Commands other than moves add nothing outside a batch, so both jumps go between
        // BeginAddKeys and EndAddKeys. Two keys are needed for the key position to go from 0 to 1.
        s->BeginAddKeys();
        s->Jump();
        s->Jump();
        s->EndAddKeys();
    }

    // The world owns the characters and deletes them through the scene in its destructor, so the
    // raw pointers below must not be deleted here.
    AIWorld world;
    CBipedObject* me = nullptr;
    CBipedObject* other = nullptr;
    CAIModule* ai = nullptr;
};

// Runs one frame in each of three set-ups and reads the traces left behind: the movie clock, the
// body rotation, the GOTO state and the key position. A controller that did not get its turn
// leaves its trace unchanged.
TEST_F(AIModuleTest, TheMovieRunsAloneFollowBeforeSequenceFaceTrackingNotOnThePlayer)
{
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(me->UseAIModule("NPC"), ai); // a module of the kind stays
    EXPECT_EQ(me->UseAIModule("other"), ai);

    ai->SetFaceTracking(true);
    ai->SetFollowTarget("other 1");
    JumpSequence();
    ai->SetMovieMode(true);
    ai->GetMovieController()->SetMode(CMovieCtrler::MODE_PLAY);
    // The distance becomes about 3.54, over 3 and under 4, so follow and face tracking would both
    // have work to do. Their traces staying at zero then shows that the playing movie kept them
    // from running.
    other->SetPosition(Vector3(2.5f, 0, 2.5f)); // beyond the follow range of 3
    ai->FrameMove(0.5f);
    EXPECT_FLOAT_EQ(ai->GetMovieController()->GetTime(), 0.5f);
    EXPECT_EQ(me->GetBodyRotation(), 0) << "face tracking did not run";
    EXPECT_FALSE(AIWorld::Has(me, SM::STATE_GOTO)) << "follow did not run";
    EXPECT_EQ(ai->GetSequenceController()->GetKeyPos(), 0) << "the sequence did not run";

    ai->SetMovieMode(false);
    ai->SetMovieMode(true); // re-enabling leaves it suspended
    EXPECT_FALSE(ai->IsMovieActive());
    // With the movie suspended, one frame runs face tracking and follow together, while the
    // sequence still waits behind follow.
    ai->FrameMove(0.5f);
    EXPECT_NE(me->GetBodyRotation(), 0) << "face tracking turned the body";
    EXPECT_TRUE(AIWorld::Has(me, SM::STATE_GOTO)) << "follow gave an order";
    EXPECT_EQ(ai->GetSequenceController()->GetKeyPos(), 0) << "follow runs instead";

    // An empty text switches the existing follow controller off, which gives the sequence its turn
    // in the next frame.
    ai->SetFollowTarget("");
    EXPECT_FALSE(ai->IsFollowActive());
    // The last frame turned the body, so it is set straight again; otherwise the check for 0 below
    // would fail whatever this frame does.
    me->SetBodyRotation(0);
    world.scene.SetCurrentPlayer(me);
    ai->FrameMove(0.5f);
    EXPECT_EQ(me->GetBodyRotation(), 0) << "no face tracking on the player";
    EXPECT_EQ(ai->GetSequenceController()->GetKeyPos(), 1) << "but the sequence runs";

    // The name NULL takes the module away from the character, so this comes last and ai is not
    // used afterwards.
    me->UseAIModule("NULL");
    EXPECT_EQ(me->GetAIModule(), nullptr);
}

// Calls the two controllers directly, past the module's choice between them, with one distance on
// the bound and one just to its far or near side. Follow acts from beyond 3, tracking from nearer
// than 4.
TEST_F(AIModuleTest, FollowAndTrackingRangesAreStrictBounds)
{
    // An empty follow text with no controller creates none.
    ai->SetFollowTarget("");
    EXPECT_EQ(ai->GetFollowController(), nullptr);

    ai->SetFollowTarget("other");
    CFollowCtrler* follow = ai->GetFollowController();
    struct Case
    {
        float distance;
        bool follows;
    };
    for (const Case& c : {Case{3.0f, false}, Case{3.01f, true}})
    {
        // Stopping removes a GOTO left from an earlier case, so the state found after the step was
        // ordered by that step.
        me->GetBipedStateManager(true)->AddAction(SM::ACTION_STOP);
        other->SetPosition(Vector3(c.distance, 0, 0));
        follow->FrameMove(0.1f);
        EXPECT_EQ(AIWorld::Has(me, SM::STATE_GOTO), c.follows) << c.distance;
    }

    ai->SetFaceTracking(true);
    CFaceTrackingCtrler* face = ai->GetFaceTrackingController();
    me->SetFacing(0.5f); // the object along +x lies 0.5 rad to the right
    for (const Case& c : {Case{4.0f, false}, Case{3.9f, true}})
    {
        // Each case starts from a straight body, so any rotation comes from its own step.
        me->SetBodyRotation(0);
        other->SetPosition(Vector3(c.distance, 0, 0));
        face->FrameMove(0.05f);
        EXPECT_EQ(me->GetBodyRotation() != 0, c.follows) << c.distance;
        if (c.follows)
        {
            // The target is 0.5 rad away, but 0.05 s at 4 rad/s allows only 0.2; the sign is
            // negative because the turn goes to the right.
            EXPECT_NEAR(me->GetBodyRotation(), -0.2f, 1e-4) << "at most 4 rad/s";
        }
    }
    // Behind (beyond 0.49 pi): the body turns back to straight.
    other->SetPosition(Vector3(-2, 0, 0.1f));
    // A step of 0.1 s may turn 0.4 rad, so five are more than enough to undo the 0.2 left by the
    // loop above.
    for (int i = 0; i < 5; ++i)
        face->FrameMove(0.1f);
    EXPECT_NEAR(me->GetBodyRotation(), 0, 1e-4);
}

// The first perceived name does not match the pattern, so the goal can only come from the second.
// The text gives a name and a radius but no angle, and the angle keeps its value of pi, which
// means behind the target.
TEST_F(AIModuleTest, APatternAndRadiusPickTheTargetAndTheAngleStays)
{
    CBipedObject* guard = world.Add("guard_7", Vector3(10, 0, 0), 0);
    me->GetPerceivedNames() = {"other", "guard_7"};
    ai->SetFollowTarget("guard* 4");
    CFollowCtrler* follow = ai->GetFollowController();
    EXPECT_EQ(follow->GetTargetName(), "guard*");
    EXPECT_FLOAT_EQ(follow->GetRadius(), 4);
    EXPECT_FLOAT_EQ(follow->GetAngle(), kPi);
    ai->FrameMove(0.1f);
    ASSERT_TRUE(AIWorld::Has(me, SM::STATE_GOTO));
    // Behind the guard, who faces +x, at radius 4: the character faces the goal at (6, 0, 0).
    EXPECT_NEAR(NormalizeAngle(me->GetFacing()), 0, 1e-5);
    (void)guard;
    // The second word is not a number, so the radius falls to 0 instead of keeping the 4 set
    // before, while the angle is again left alone.
    follow->SetTarget("x y");
    EXPECT_FLOAT_EQ(follow->GetRadius(), 0); // not a number
    EXPECT_FLOAT_EQ(follow->GetAngle(), kPi);
}

// Checks the goal itself through the waypoint, for three facings. With radius 2 and facing pi / 2
// the target looks along -z, so the goal is 2 further along +z, at (10, 0, 12).
TEST_F(AIModuleTest, TheFollowGoalLiesBehindTheTargetWhateverItsFacing)
{
    ai->SetFollowTarget("other 2");
    struct Case
    {
        float facing;
        Vector3 behind; // from the target, which stands at (10, 0, 10)
    };
    // Facing f looks along (cos f, 0, -sin f).
    const Case cases[] = {{0, {-2, 0, 0}}, {kPi / 2, {0, 0, 2}}, {kPi, {2, 0, 0}}};
    for (const Case& c : cases)
    {
        other->SetPosition(Vector3(10, 0, 10));
        other->SetFacing(c.facing);
        me->SetPosition(Vector3(0, 0, 0));
        me->GetBipedStateManager(true)->AddAction(SM::ACTION_STOP);
        // The waypoint of the case before must go, or the check below could read that one instead
        // of the new goal.
        me->ClearWaypoints();
        ai->FrameMove(0.1f);
        me->GetBipedStateManager(true)->Update(0.1f); // the order becomes a waypoint
        const BipedWayPoint& w = me->GetCurrentWaypoint();
        ASSERT_EQ(w.type, BipedWayPoint::GOTO) << c.facing;
        EXPECT_NEAR(w.position.x, 10 + c.behind.x, 1e-4) << c.facing;
        EXPECT_NEAR(w.position.z, 10 + c.behind.z, 1e-4) << c.facing;
    }
}

} // namespace

namespace
{
using namespace VornEngine;

// The attachment points of the character's attached models.
std::vector<int> AttachedPoints(CBipedObject* b)
{
    std::vector<int> points;
    // The points come out in the order in which the root lists its children, and the expected list
    // in the test relies on that order.
    for (const auto& child : b->GetCharModelInstance()->GetRoot().GetChildren())
        points.push_back(child->GetAttachmentPoint());
    return points;
}

// A number between the signs is the attachment point, an empty text attaches at point 2, and
// another text makes a missile with that target name. Recording does not depend on whether
// something was attached.
TEST(CharacterEffect, TargetsPickAnAttachmentPointOrAMissileAndARecordingMovieKeepsThem)
{
    VornTest::AIWorld world;
    CBipedObject* caster = world.Add("caster", Vector3(3, 0, 4));
    ASSERT_NE(caster->GetCharModelInstance(), nullptr);
    CAIModule* ai = AIWorld::Module(caster);
    ai->SetMovieMode(true);
    // The mode is set before the first cast, since the casts themselves are what gets recorded.
    ai->GetMovieController()->SetMode(CMovieCtrler::MODE_RECORD);

    CastCharacterEffect(caster, 3, "<7>");
    CastCharacterEffect(caster, 3, "<>"); // nothing between the signs: nothing
    CastCharacterEffect(caster, 3, "");
    EXPECT_EQ(AttachedPoints(caster), (std::vector<int>{7, 2}));

    // No object called target is in this scene, yet the missile is made and carries the name.
    CastCharacterEffect(caster, 1, "target");
    ASSERT_EQ(world.scene.GetMissiles().size(), 1u);
    CMissileObject* missile = world.scene.GetMissiles().front();
    EXPECT_EQ(missile->GetTargetName(), "target");
    EXPECT_FLOAT_EQ(missile->GetSpeed(), 10.0f);
    Vector3 at, centre;
    missile->GetPosition(at);
    caster->GetObjectCenter(centre);
    // No frame has run since the cast, so the missile still stands exactly at its starting point
    // and the comparison needs no tolerance.
    EXPECT_EQ(at, centre);

    const CKeyTrack<MovieEffectKey>& keys = ai->GetMovieController()->GetKeys().effects;
    // Four casts give four keys: the one with nothing between the signs is recorded too, though it
    // attached no model.
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.GetKey(3).target, "target");
    EXPECT_EQ(keys.GetKey(0).target, "<7>");
}

} // namespace
