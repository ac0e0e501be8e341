// The sequence controller stepping a character through its keys: play modes at the ends,
// waits, blocked moves, labels and turns, and the commands given outside a batch.
#include "characters/ai/SequenceCtler.h"
#include "tests/characters/ai/AISupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using namespace VornEngine;
using SM = CBipedStateManager;
using VornTest::AIWorld;

// Steps the controller directly and not the character, which therefore neither walks nor turns
// unless a test moves it. Key positions count from where the walker stands, at (5, 0, 5).
struct SequenceCtlerTest : ::testing::Test
{
    SequenceCtlerTest()
    {
        walker = world.Add("walker", Vector3(5, 0, 5));
        ai = AIWorld::Module(walker);
        ai->SetSequenceMode(true);
        seq = ai->GetSequenceController();
    }
    // Runs the commands as one batch, so they become keys instead of acting at once; EndAddKeys
    // compiles them.
    void Keys(const std::function<void(CSequenceCtler&)>& add)
    {
        seq->BeginAddKeys();
        add(*seq);
        seq->EndAddKeys();
    }
    // The key position after each of n steps of 0.1 s (a step every other frame).
    std::vector<int> Positions(int n)
    {
        // A suspended controller is written as -1, since its key position alone would look like a
        // key that is still running.
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
        {
            seq->FrameMove(0.1f);
            seq->FrameMove(0.1f);
            out.push_back(seq->IsActive() ? seq->GetKeyPos() : -1);
        }
        return out;
    }

    AIWorld world;
    CBipedObject* walker = nullptr;
    CAIModule* ai = nullptr;
    CSequenceCtler* seq = nullptr;
};

// The four keys end at once, so each step moves the position by one. After key 3, mode 0 suspends,
// mode 1 starts again at 0, and mode 4 runs back to 0 and then forward again.
TEST_F(SequenceCtlerTest, PlayModesDecideWhatFollowsTheLastKey)
{
    struct Case
    {
        int mode;
        std::vector<int> positions; // -1: suspended
    };
    const Case cases[] = {
        {0, {1, 2, 3, -1}},
        {1, {1, 2, 3, 0, 1}},
        {4, {1, 2, 3, 2, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // The first case leaves the controller suspended and each case leaves its keys, so both
        // are undone before new keys go in.
        seq->Resume();
        seq->DeleteKeysRange(0, -1);
        seq->SetKeyPos(0);
        Keys(
            [](CSequenceCtler& s)
            {
                for (int i = 0; i < 4; ++i)
                    s.PlayAnim("0");
            });
        seq->SetPlayMode(c.mode);
        seq->SetKeyPos(0);
        EXPECT_EQ(Positions(static_cast<int>(c.positions.size())), c.positions) << c.mode;
    }
}

TEST_F(SequenceCtlerTest, AWaitLastsItsSecondsOfFrameTime)
{
    Keys(
        [](CSequenceCtler& s)
        {
            s.PlayAnim("0");
            s.Wait(2);
            s.PlayAnim("0");
        });
    float t = 0;
    // The bound on t ends the loop if the wait never does, and the check after it then fails
    // instead of hanging.
    while (seq->GetKeyPos() < 2 && t < 10)
    {
        seq->FrameMove(0.1f);
        t += 0.1f;
    }
    EXPECT_EQ(seq->GetKeyPos(), 2);
    EXPECT_GT(t, 2.0f);
    // The time includes passing key 0, and steps come only every other frame, so the total may
    // exceed 2 s by a few frames.
    EXPECT_LT(t, 2.45f);
}

// The move key cannot be reached, so the controller keeps ordering it until about 30 s have passed
// and then goes on to the jump.
TEST_F(SequenceCtlerTest, ABlockedMoveIsOrderedAgainAndGivenUpAfterItsTimeout)
{
    Keys(
        [](CSequenceCtler& s)
        {
            s.WalkTo(Vector3(4, 0, 0));
            s.Jump();
        });
    SM* states = walker->GetBipedStateManager(true);
    // The character never moves (nothing steps it): it stands short of the key.
    int orders = 0;
    float t = 0;
    while (seq->GetKeyPos() == 0 && t < 40)
    {
        // Clearing the order before each frame means that a GOTO found afterwards was given in
        // that same frame, so orders counts frames with a new order.
        states->AddAction(SM::ACTION_STOP);
        seq->FrameMove(0.1f);
        t += 0.1f;
        orders += states->FindState(SM::STATE_GOTO) >= 0;
    }
    EXPECT_EQ(seq->GetKeyPos(), 1);
    EXPECT_NEAR(t, 30.1f, 0.25f);
    // About 300 frames pass and a step comes every other one, so some 150 orders are possible; a
    // single order at the start would fail here.
    EXPECT_GT(orders, 100) << "reissued while it stood";
    EXPECT_TRUE(states->IsWalkMode());
    EXPECT_GE(states->FindState(SM::STATE_JUMP_START), 0) << "the next key ran";
}

// The label is set before any key exists and so names key 0. The Goto as last key jumps back there
// before a play mode gets to decide about the end.
TEST_F(SequenceCtlerTest, ALabelBeforeTheFirstKeyLoopsEveryPlayMode)
{
    Keys(
        [](CSequenceCtler& s)
        {
            s.Lable("top");
            s.PlayAnim("0");
            s.PlayAnim("0");
            s.Goto("top");
        });
    for (int mode : {0, 1, 4})
    {
        seq->SetPlayMode(mode);
        seq->SetKeyPos(0);
        seq->Resume();
        const std::vector<int> p = Positions(12);
        EXPECT_EQ(p.back() >= 0, true) << "still running in mode " << mode;
        // The search leaves out the first four steps, so a 0 found is a return through the Goto
        // and not the start.
        EXPECT_NE(std::find(p.begin() + 4, p.end(), 0), p.end()) << "back at key 0, mode " << mode;
    }
}

TEST_F(SequenceCtlerTest, ATurnEndsWhenTheCharacterFacesWhatItSet)
{
    // Set before the batch, because the start facing is taken from the character as it stands
    // then.
    walker->SetFacing(1.0f);
    Keys(
        [](CSequenceCtler& s)
        {
            s.PlayAnim("0");
            s.Turn(2.0f);
            s.PlayAnim("0");
        });
    EXPECT_FLOAT_EQ(seq->GetStartFacing(), 1.0f);
    Positions(1);
    ASSERT_EQ(seq->GetKeyPos(), 1);
    // The key holds an absolute angle: the target is 2 and not the starting 1 plus 2.
    EXPECT_FLOAT_EQ(walker->GetFacingTarget(), 2.0f);
    walker->SetFacing(2.0f); // the character has turned
    Positions(1);
    EXPECT_EQ(seq->GetKeyPos(), 2) << "well before the 2 s turn timeout";
}

// Exec splits its text at the semicolon into a script file and code and queues them as an event
// for the scene. The two steps reach key 1, the Exec, and key 2, the Pause.
TEST_F(SequenceCtlerTest, ExecQueuesItsScriptAndPauseSuspendsUntilResumed)
{
    Keys(
        [](CSequenceCtler& s)
        {
            s.PlayAnim("0");
            s.Exec("script/greet.lua;say('hi')");
            s.Pause();
            s.Jump();
        });
    Positions(2);
    ASSERT_EQ(world.scene.GetSensorEvents().size(), 1u);
    const SensorEvent& e = world.scene.GetSensorEvents().front();
    EXPECT_EQ(e.id, 0);
    EXPECT_EQ(e.scriptFile, "script/greet.lua");
    EXPECT_EQ(e.code, "say('hi')");
    EXPECT_EQ(e.object, walker);
    EXPECT_FALSE(seq->IsActive()) << "the Pause key";
    EXPECT_EQ(seq->GetKeyPos(), 2);
    // Resuming does not run the Pause key again; the next step goes on to key 3.
    seq->Resume();
    Positions(1);
    EXPECT_EQ(seq->GetKeyPos(), 3) << "on from the pause";
    EXPECT_TRUE(AIWorld::Has(walker, SM::STATE_JUMP_START));
}

TEST_F(SequenceCtlerTest, OutsideABatchMovesActAtOnceAndOtherCommandsAddNothing)
{
    seq->PlayAnim("wave");
    seq->Wait(1);
    EXPECT_EQ(seq->GetTotalKeys(), 0);
    seq->RunTo(Vector3(1, 0, 0));
    walker->GetBipedStateManager(true)->Update(0.1f);
    const BipedWayPoint& w = walker->GetCurrentWaypoint();
    ASSERT_EQ(w.type, BipedWayPoint::GOTO);
    // The displacement is added to where the walker stands: (5, 0, 5) + (1, 0, 0).
    EXPECT_EQ(w.position, Vector3(6, 0, 5));
    seq->Turn(0.5f);
    EXPECT_FLOAT_EQ(walker->GetFacingTarget(), 0.5f);

    // EndAddKeys without BeginAddKeys still compiles; a Goto beyond the list suspends.
    seq->EndAddKeys();
    Keys(
        [](CSequenceCtler& s)
        {
            s.PlayAnim("0");
            s.Goto(5);
        });
    // Mode 0 is set here, but the Goto to 5 in a list of two keys is what the second step meets,
    // and the controller then stops being active.
    seq->SetPlayMode(0);
    Positions(2);
    EXPECT_FALSE(seq->IsActive());
}

} // namespace
