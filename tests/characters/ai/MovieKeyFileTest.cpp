/*
 * Checks key tracks, which hold values sorted by time behind a moving cursor, and the text form in
 * which a set of movie tracks is stored. Values go through the writer, then the reader, then the
 * writer again, and the two texts must match byte for byte. Loosely written input is also read, to
 * fix which lines become keys and where a word ends.
 */
#include <gtest/gtest.h>

#include "characters/ai/MovieKeyFile.h"

using namespace VornEngine;

namespace
{
// The values are 0, 1, 2 and so on in the order of adding, so a value tells which key was found.
// AddKey also takes a time earlier than the last one, which the loop marker case needs.
CKeyTrack<int> Track(std::initializer_list<float> times)
{
    CKeyTrack<int> track;
    int i = 0;
    for (float t : times)
        track.AddKey(t, i++);
    return track;
}
} // namespace

TEST(KeyTrack, TheCursorSitsAtTheFirstKeyAfterTheTime)
{
    struct Case
    {
        std::initializer_list<float> times;
        float time;
        // The index of the first key later than the time. A key exactly at the time counts as
        // passed, so time 1 gives 1, and past the last of three keys it is 3, one beyond the end.
        int cursor;
        float timeAfter; // the loop marker sends the time back
    };
    const Case cases[] = {
        {{1, 2, 3}, 0.5f, 0, 0.5f},
        {{1, 2, 3}, 1.0f, 1, 1.0f},
        {{1, 2, 3}, 2.5f, 2, 2.5f},
        {{1, 2, 3}, 9.0f, 3, 9.0f},
        {{}, 4.0f, 0, 4.0f},
        // A key at 0 after later ones: past the end, play starts again from 0.
        {{1, 3, 0}, 3.5f, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        CKeyTrack<int> track = Track(c.times);
        // UpdateCurrentKey may change the time it is given, so it works on a copy and the case
        // stays as written.
        float t = c.time;
        EXPECT_EQ(track.UpdateCurrentKey(t), c.cursor) << c.time;
        EXPECT_EQ(t, c.timeAfter) << c.time;
    }
    // Going back in time walks the cursor back.
    CKeyTrack<int> track = Track({1, 2, 3});
    float t = 9;
    // Puts the cursor past the end first, so the next call has to walk back from 3 to 1.
    track.UpdateCurrentKey(t);
    t = 1.5f;
    EXPECT_EQ(track.UpdateCurrentKey(t), 1);
    EXPECT_EQ(track.GetValue(-1), 0);
    EXPECT_EQ(track.GetValue(5), 2); // clamped to the last key
}

// The keys end up at 0.5, 1, 2, 3 and 4 with the values 8, 0, 7, 1 and 9, which covers inserting
// in front, between and behind.
TEST(KeyTrack, InsertKeepsTimeOrderAndTrimRemovesLaterKeys)
{
    CKeyTrack<int> track = Track({1, 3});
    track.InsertKey(2, 7);
    track.InsertKey(0.5f, 8);
    track.InsertKey(4, 9);
    ASSERT_EQ(track.Count(), 5);
    EXPECT_EQ(track.TimeAt(0), 0.5f);
    EXPECT_EQ(track.GetKey(2), 7);
    EXPECT_EQ(track.GetKey(4), 9);
    // The keys at 3 and 4 go, and the result is how many were removed. Trimming after 0 then
    // removes the remaining three.
    EXPECT_EQ(track.TrimAfter(2.5f), 2);
    EXPECT_EQ(track.Count(), 3);
    EXPECT_EQ(track.TrimAfter(0), 3);
}

TEST(MovieKeyFile, AWrittenFileReadsBackToTheSameBytes)
{
    CMovieKeys keys;
    keys.positions.AddKey(0, {0, 0, 0, 1.5f});
    keys.positions.AddKey(2.5f, {3, 0.25f, -4, 3.14f});
    keys.actions.AddKey(1, "jump");
    keys.effects.AddKey(2, {12, "bob"});
    keys.dialogs.AddKey(3, "Hello,\r\nsecond line");
    keys.dialogs.AddKey(4, std::string(400, 'x') + " end");
    const std::string text = WriteMovieKeyFile(keys, {10, 0, 20});
    const std::string head = "-- position keys #2 offset(10.000000,0.000000,20.000000)\r\n"
                             "0.000000 pos(0.000000,0.000000,0.000000,1.500000)\r\n"
                             "2.500000 pos(3.000000,0.250000,-4.000000,3.140000)\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("-- action keys #1\r\n1.000000 jump\r\n-- effect keys #1\r\n"
                        "2.000000 e(12) bob\r\n-- dialog keys #2\r\n3.000000\r\nHello,\r\n"
                        "second line\r\r4.000000\r\nxxx"),
              std::string::npos);

    CMovieKeys back;
    ReadMovieKeyFile(text, back);
    ASSERT_EQ(back.dialogs.Count(), 2);
    EXPECT_EQ(back.dialogs.GetKey(1), keys.dialogs.GetKey(1));
    // The offset is not part of the keys, so the same one has to be passed again to get the same
    // header.
    EXPECT_EQ(WriteMovieKeyFile(back, {10, 0, 20}), text);
}

// No section headers are given, so the form of a line alone decides its track. Blank lines and
// lines without a leading time are skipped.
TEST(MovieKeyFile, WordsEndAtTheirFirstBlankAndPositionsMayCarryAnAction)
{
    CMovieKeys keys;
    ReadMovieKeyFile("1.5 walk fast\r\n2 pos(1,2,3,0.5) wave\r\n\r\nnot a key\r\n"
                     "3 e(4) the target\r\n5 " +
                         std::string(600, 'a') + "\r\n",
                     keys);
    // One line can fill two tracks: the key at time 2 gives a position and also the action after
    // it.
    ASSERT_EQ(keys.actions.Count(), 3);
    EXPECT_EQ(keys.actions.GetKey(0), "walk");
    EXPECT_EQ(keys.actions.GetKey(1), "wave");
    EXPECT_EQ(keys.actions.TimeAt(1), 2.0f);
    EXPECT_EQ(keys.actions.GetKey(2), std::string(600, 'a'));
    ASSERT_EQ(keys.positions.Count(), 1);
    EXPECT_EQ(keys.positions.GetKey(0).z, 3.0f);
    ASSERT_EQ(keys.effects.Count(), 1);
    EXPECT_EQ(keys.effects.GetKey(0).target, "the");
}
