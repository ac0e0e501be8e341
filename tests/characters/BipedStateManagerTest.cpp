// The state manager: the bounded state list, the jump timeline on land and in water, moving
// to the side, riding, and command texts.
#include "characters/biped/BipedStateManager.h"
#include "tests/characters/BipedTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace VornEngine;
using VornTest::FakeCharacter;
using SM = CBipedStateManager;

constexpr float kPi = 3.14159265f;

TEST(BipedStateManager, TheStateListKeepsOneOfEachAndAtMostSix)
{
    CBipedObject biped;
    // Built directly on a character without a model, which is enough here because the test never
    // calls Update and so plays no animation.
    SM states(&biped);
    for (int i = 0; i < 6; ++i)
        states.AddAction(SM::ACTION_FORWARD);
    EXPECT_EQ(states.GetStates(), std::vector<int>{SM::STATE_FORWARD});
    // Forward is already listed, so the first five actions fill the list to six. Adding forward
    // again moves it from the front to the end instead of repeating it, which gives 3, 4, 5, 6,
    // 107, 1.
    for (int action : {SM::ACTION_LEFT, SM::ACTION_RIGHT, SM::ACTION_BACKWARD, SM::ACTION_GOTO,
                       SM::ACTION_TURN, SM::ACTION_FORWARD})
    {
        states.AddAction(action);
        EXPECT_LE(states.GetStates().size(), SM::kMaxStates);
    }
    EXPECT_EQ(states.GetStates(), (std::vector<int>{3, 4, 5, 6, 107, 1}));
    // The water state goes to the front of a full list and pushes out the last entry, forward. The
    // turn state is then last, which is why the ignored action below answers with it.
    states.AddAction(SM::ACTION_IN_WATER);
    EXPECT_EQ(states.GetStates().front(), SM::STATE_IN_WATER);
    EXPECT_EQ(states.GetStates().size(), SM::kMaxStates);
    EXPECT_TRUE(states.IsSwimming());
    EXPECT_EQ(states.AddAction(3), SM::STATE_TURN); // ignored; the last state answers
}

TEST(BipedStateManager, AJumpOnLandStartsLandsAndStands)
{
    FakeCharacter f;
    SM* states = f.biped.GetBipedStateManager(true);
    states->AddAction(SM::ACTION_JUMP);
    // The first update starts the animation and gives the impulse, the second holds the state, and
    // the third changes it to in-air. The "j" animation is looked for one update after that.
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "js");
    EXPECT_FLOAT_EQ(f.biped.GetVerticalSpeed(), 5.0f);
    f.biped.SetVerticalSpeed(1); // the impulse is given once
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "js");
    EXPECT_FLOAT_EQ(f.biped.GetVerticalSpeed(), 1.0f);
    states->Update(0.1f); // the timer has reached 0.2
    EXPECT_EQ(states->GetStates(), std::vector<int>{SM::STATE_IN_AIR});
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "j");

    // Landing replaces the in-air state at once. The landing animation then holds for two updates,
    // and the third both removes the state and plays the stand animation.
    states->AddAction(SM::ACTION_LANDED);
    EXPECT_EQ(states->GetStates(), std::vector<int>{SM::STATE_JUMP_END});
    states->Update(0.1f);
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "je");
    states->Update(0.1f);
    EXPECT_EQ(f.anim->Last(), "");
    EXPECT_TRUE(states->GetStates().empty());
}

TEST(BipedStateManager, AJumpInWaterRisesAtOnce)
{
    FakeCharacter f;
    SM* states = f.biped.GetBipedStateManager(true);
    // The water state must be there before the jump. With it, a single update gives the upward
    // speed and goes straight to in-air, skipping the jump start, and the water state stays
    // listed.
    states->AddAction(SM::ACTION_IN_WATER);
    states->AddAction(SM::ACTION_JUMP);
    states->Update(0.1f);
    EXPECT_FLOAT_EQ(f.biped.GetVerticalSpeed(), 5.0f);
    EXPECT_EQ(states->GetStates(), (std::vector<int>{SM::STATE_IN_WATER, SM::STATE_IN_AIR}));
}

TEST(BipedStateManager, ForwardAndLeftTurnsTheMoveAngleAndOnLandTheFacing)
{
    // Forward with left aims an eighth of a turn to the left, and left lowers the angle: 1 - 0.785
    // = 0.215. On land the body turns along with the movement. In water the facing stays at 1
    // while only the move angle changes, and the swimming animation plays.
    for (bool swimming : {false, true})
    {
        SCOPED_TRACE(swimming);
        FakeCharacter f;
        f.biped.SetFacing(1.0f);
        SM* states = f.biped.GetBipedStateManager(true);
        if (swimming)
            states->AddAction(SM::ACTION_IN_WATER);
        states->AddAction(SM::ACTION_FORWARD);
        states->AddAction(SM::ACTION_LEFT);
        // At 4 radians a second, a step of 0.1 would allow a turn of just 0.4 and stop short of
        // the 0.785 needed.
        states->Update(1.0f); // a turn of up to 4 radians reaches the angle
        EXPECT_NEAR(f.biped.GetMoveAngle(), 1.0f - kPi / 4, 1e-5);
        EXPECT_NEAR(f.biped.GetFacing(), swimming ? 1.0f : 1.0f - kPi / 4, 1e-5);
        EXPECT_EQ(f.anim->Last(), swimming ? "sf" : "f");
    }
}

TEST(BipedStateManager, WhileMountedOnlyJumpsMountsAndCommandsCount)
{
    FakeCharacter f;
    SM* states = f.biped.GetBipedStateManager(true);
    BipedWayPoint ride;
    ride.type = BipedWayPoint::RIDE;
    ride.name = "horse";
    f.biped.AddWaypoint(ride);
    // Sets up the mounted state by hand, with the order and the flag, so no scene look-up of the
    // horse is needed. The two must agree, since the jump is expected to clear both.
    states->SetMounted(true);
    states->AddAction(SM::ACTION_FORWARD);
    EXPECT_TRUE(states->GetStates().empty());
    states->AddAction(SM::ACTION_JUMP);
    EXPECT_FALSE(states->IsMounted());
    EXPECT_TRUE(f.biped.GetWaypoints().empty());
    EXPECT_EQ(states->GetStates(), std::vector<int>{SM::STATE_JUMP_START});
}

TEST(BipedStateManager, CommandTexts)
{
    struct Case
    {
        const char* text;
        int animation;
        bool walkMode;
        std::vector<int> states;
    };
    // The rows cover four routes for a command: an animation id played directly, a text looked up
    // by name, a mode switch, and an action code that becomes a state. The last two leave the
    // animation alone; "js" would play only at an update, and none is run.
    const Case cases[] = {
        {"3", 3, false, {}},
        {"9", 0, false, {}}, // not a number: looked up by name
        {"_toggletowalk", 0, true, {}},
        {"js", 0, false, {SM::STATE_JUMP_START}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        FakeCharacter f;
        SM* states = f.biped.GetBipedStateManager(true);
        std::vector<std::string> recorded;
        states->SetRecorder([&](const std::string& text) { recorded.push_back(text); });
        states->SetRecording(true);
        // No row loads 77, so it shows an untouched animation, where 0 could also mean that the
        // stand animation was loaded.
        f.anim->current = 77;
        states->AddAction(SM::ACTION_COMMAND, c.text);
        EXPECT_EQ(f.anim->GetCurrentAnimation(),
                  c.states.empty() && !c.walkMode ? c.animation : 77);
        EXPECT_EQ(states->IsWalkMode(), c.walkMode);
        EXPECT_EQ(states->GetStates(), c.states);
        // "js" is recorded by the jump and again as the command.
        EXPECT_EQ(recorded.size(), std::string(c.text) == "js" ? 2u : 1u);
        EXPECT_EQ(recorded.back(), c.text);
    }
}

} // namespace
