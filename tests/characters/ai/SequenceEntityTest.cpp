/*
 * Checks the sequence data and its cursor without a character or scene. Keys are filled in by hand
 * and compiled, which derives the position and facing of a key from those before it and turns a
 * label into a key number. The cursor needs only the number of keys, so its play modes are tried
 * on plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/ai/SequenceEntity.h"

using namespace VornEngine;

namespace
{
SequenceKey Key(int command, float number = 0, float facing = 0)
{
    SequenceKey k;
    k.command = command;
    k.number = number;
    k.facing = facing;
    return k;
}
} // namespace

TEST(SequenceEntity, CompilingTurnsSideMovesIntoDisplacementsAndResolvesLabels)
{
    CSequenceEntity s;
    s.keys = {Key(kSeqMoveForward, 2), Key(kSeqTurn, 0, 1.5707964f), Key(kSeqMoveForward, 2),
              Key(kSeqMoveBack, 1), Key(kSeqGoto)};
    s.keys[4].text = "top";
    s.labels["top"] = 1;
    // Compile must work from the commands and not from its earlier results; otherwise the second
    // pass would add the displacements twice.
    for (int pass = 0; pass < 2; ++pass) // compiling again gives the same positions
    {
        s.Compile();
        EXPECT_NEAR(s.keys[0].position.x, 2, 1e-5);
        EXPECT_NEAR(s.keys[2].position.x, 2, 1e-5);
        EXPECT_NEAR(s.keys[2].position.z, 2, 1e-5);
        EXPECT_NEAR(s.keys[2].facing, 1.5707964f, 1e-6);
        EXPECT_NEAR(s.keys[3].position.z, 1, 1e-5); // back against the facing
        EXPECT_EQ(s.keys[4].number, 1);
    }
    s.keys[4].text = "missing";
    s.Compile();
    // An unknown label resolves to key 0, which also replaces the 1 found by the earlier passes.
    EXPECT_EQ(s.keys[4].number, 0);

    CSequenceEntity toward;
    SequenceKey run = Key(kSeqRunTo);
    run.parameter = {0, 0, 3};
    toward.keys = {run, Key(kSeqWait, 2)};
    toward.Compile();
    // Facing f looks along (cos f, 0, -sin f): +z is 3 pi / 2.
    EXPECT_NEAR(toward.keys[0].facing, 4.712389f, 1e-5);
    EXPECT_NEAR(toward.keys[1].facing, 4.712389f, 1e-5); // later keys keep the facing
    EXPECT_NEAR(toward.keys[1].position.z, 3, 1e-6);
}

// The range leaves out its last index: from 1 to 3 removes keys 1 and 2 and leaves three of five,
// and from 0 to 0 succeeds without removing any. Only -1 reaches the end of the list; 5 is refused
// as a bound, and a refused range changes nothing.
TEST(SequenceEntity, DeleteKeysRangeFollowsItsBounds)
{
    struct Case
    {
        int first, last;
        bool result;
        size_t left;
    };
    const Case cases[] = {{1, -1, true, 1}, {1, 3, true, 3},  {0, 0, true, 5},  {-1, 2, false, 5},
                          {1, 5, false, 5}, {3, 2, false, 5}, {5, -1, false, 5}};
    for (const Case& c : cases)
    {
        CSequenceEntity s;
        s.keys.assign(5, Key(kSeqWait));
        EXPECT_EQ(s.DeleteKeysRange(c.first, c.last), c.result) << c.first << "," << c.last;
        EXPECT_EQ(s.keys.size(), c.left) << c.first << "," << c.last;
    }
}

TEST(SequenceCursor, PlayModesDecideWhatHappensAtTheEnds)
{
    struct Case
    {
        int mode, current, n;
        // The result is 0 when the cursor could not move; otherwise it has the sign of the step
        // asked for, even when mode 4 turns round. From key 3 a step of 1 then gives 1, yet the
        // cursor goes to 2 with forward false.
        int result, after;
        bool forward;
    };
    const Case cases[] = {
        {0, 3, 1, 0, 3, true},   {0, 1, 1, 1, 2, true},   {0, 0, -1, 0, 0, true},
        {1, 3, 1, 1, 0, true},   {1, 0, -1, -1, 3, true}, {4, 3, 1, 1, 2, false},
        {4, 0, -1, -1, 1, true}, {9, 3, 1, 1, 3, true},
    };
    for (const Case& c : cases)
    {
        SequenceCursor cursor;
        cursor.SetPlayMode(c.mode);
        cursor.current = c.current;
        EXPECT_EQ(cursor.Advance(4, c.n), c.result) << c.mode << " " << c.current;
        EXPECT_EQ(cursor.current, c.after) << c.mode << " " << c.current;
        EXPECT_EQ(cursor.forward, c.forward) << c.mode << " " << c.current;
    }
    // With no keys there is nothing to wrap around, so even a step of 3 gives 0.
    SequenceCursor empty;
    EXPECT_EQ(empty.Advance(0, 3), 0);
}
