// The movie controller: the key file written and read back whole, recording positions and
// commands, a loop marker, and the line it has a character speak.
#include "characters/ai/MovieCtrler.h"
#include "tests/characters/ai/AISupport.h"

#include <gtest/gtest.h>

#include <lua5.2/lua.hpp>

namespace
{
using namespace VornEngine;
using VornTest::AIWorld;

// The actor stands away from the origin at (1, 0, 2), so a key stored relative to the movie's
// offset differs from the world position and a mix-up of the two shows.
struct MovieCtrlerTest : ::testing::Test
{
    MovieCtrlerTest()
    {
        actor = world.Add("actor", Vector3(1, 0, 2));
        ai = AIWorld::Module(actor);
        ai->SetMovieMode(true);
        movie = ai->GetMovieController();
    }
    AIWorld world;
    CBipedObject* actor = nullptr;
    CAIModule* ai = nullptr;
    CMovieCtrler* movie = nullptr;
};

// Saves, clears, loads and saves again, then compares the two files as whole strings. The header
// of a section carries its number of keys, times and positions have six decimals, and lines end in
// CR LF.
TEST_F(MovieCtrlerTest, TheKeyFileLoadsBackByteForByte)
{
    // Long enough that a cut at a short line length would show in the comparison.
    const std::string longLine(400, 'w');
    // A dialog text may itself hold CR LF, so its end is marked by two CRs, and the time of the
    // next key follows at once without a line feed.
    const std::string expected = "-- position keys #2 offset(1.000000,0.000000,2.000000)\r\n"
                                 "0.000000 pos(0.000000,0.000000,0.000000,0.000000)\r\n"
                                 "1.500000 pos(3.000000,0.000000,-1.000000,1.570796)\r\n"
                                 "-- action keys #1\r\n"
                                 "0.500000 _toggletowalk\r\n"
                                 "-- effect keys #1\r\n"
                                 "0.750000 e(3) target\r\n"
                                 "-- dialog keys #2\r\n"
                                 "1.000000\r\nfirst line\r\nsecond line\r\r"
                                 "2.000000\r\n" +
                                 longLine + "\r\r";
    movie->SetMode(CMovieCtrler::MODE_RECORD); // the offset is where the actor stands
    // This reference stays bound to the controller's own tracks, so it shows what LoadMovie reads
    // in later. The keys go straight into the tracks and no frame is recorded.
    CMovieKeys& keys = movie->GetKeys();
    keys.positions.AddKey(0, {0, 0, 0, 0});
    keys.positions.AddKey(1.5f, {3, 0, -1, 1.5707964f});
    keys.actions.AddKey(0.5f, "_toggletowalk");
    keys.effects.AddKey(0.75f, {3, "target"});
    keys.dialogs.AddKey(1, "first line\r\nsecond line");
    keys.dialogs.AddKey(2, longLine);
    movie->SaveMovie("movie.txt");
    EXPECT_EQ(movie->GetMode(), CMovieCtrler::MODE_STOPPED);
    EXPECT_FALSE(movie->IsActive());
    EXPECT_EQ(VornTest::ReadFile("movie.txt"), expected);

    // Clearing first makes sure that what is checked below came from the file.
    keys.Clear();
    movie->LoadMovie("movie.txt");
    EXPECT_EQ(keys.dialogs.GetKey(1), longLine);
    movie->SaveMovie("again.txt");
    EXPECT_EQ(VornTest::ReadFile("again.txt"), expected);

    // With pos(...) the offset moves from where the actor stands; a missing file keeps the keys.
    movie->LoadMovie("movie.txt pos(1,0,2)");
    // The pos value is added to the actor's place: (1, 0, 2) + (1, 0, 2) = (2, 0, 4).
    EXPECT_EQ(movie->GetOffsetPosition(), Vector3(2, 0, 4));
    movie->LoadMovie("missing.txt");
    EXPECT_EQ(keys.positions.Count(), 2);
}

// Recording keeps the track small by moving the last key forward while nothing new happens, and
// adds a key only for a change. The key counts tell stretching from appending.
TEST_F(MovieCtrlerTest, RecordingStretchesStandstillsAndStraightWalksAndAppendsTurns)
{
    movie->SetMode(CMovieCtrler::MODE_RECORD);
    auto stepAt = [&](float x, float z)
    {
        // The offset was taken at (1, 0, 2) when recording began, so x and z here are the values
        // the keys hold.
        actor->SetPosition(Vector3(1 + x, 0, 2 + z));
        movie->FrameMove(0.1f);
    };
    for (int i = 0; i < 100; ++i) // 10 s standing still
        stepAt(0, 0);
    const CKeyTrack<MoviePositionKey>& track = movie->GetKeys().positions;
    EXPECT_EQ(track.Count(), 2);
    // The hundredth step records at 9.9 and not 10, because a step records before its own 0.1 s is
    // added to the clock.
    EXPECT_NEAR(track.TimeAt(1), 9.9f, 1e-3) << "the standstill key moved forward";

    for (int i = 1; i <= 10; ++i) // 1 m straight along x
        stepAt(0.1f * i, 0);
    const int straight = track.Count();
    EXPECT_EQ(straight, 3) << "one key to leave the standstill, then it stretches";
    stepAt(1.0f, 0.1f); // a turn after more than 0.3 m
    EXPECT_EQ(track.Count(), straight + 1);
    // The old count is the index of the key just appended.
    EXPECT_NEAR(track.GetKey(straight).z, 0.1f, 1e-5);
    stepAt(1.0f, 0.2f); // the new segment is short: stretched whatever the direction
    // The last segment runs from (1, 0) to (1, 0.2) and is only 0.2 long, under the 0.3 m needed,
    // so even this sharp turn moves the key instead of adding one.
    stepAt(1.1f, 0.2f);
    EXPECT_EQ(track.Count(), straight + 1);

    // Commands the state manager receives are recorded at the current time.
    actor->GetBipedStateManager(true)->AddAction(CBipedStateManager::ACTION_COMMAND, "wave");
    ASSERT_EQ(movie->GetKeys().actions.Count(), 1);
    EXPECT_EQ(movie->GetKeys().actions.GetKey(0), "wave");
    movie->SetMode(CMovieCtrler::MODE_STOPPED);
    // Leaving record mode also ends the recording in the state manager, so later commands are not
    // kept.
    EXPECT_FALSE(actor->GetBipedStateManager(true)->IsRecording());
}

// Recording an action at time 0 once the clock has moved on marks the end of a round. Playback
// that passes the last key then starts again from 0.
TEST_F(MovieCtrlerTest, AnActionAtTimeZeroLoopsThePlayBackToTheStart)
{
    movie->SetMode(CMovieCtrler::MODE_RECORD);
    EXPECT_FALSE(movie->RecordNewAction("early", 0)) << "nothing to loop at time 0";
    // Takes the clock to 2 s, which becomes the length of a round.
    movie->FrameMove(2); // the clock of recording
    CKeyTrack<std::string>& actions = movie->GetKeys().actions;
    actions.AddKey(0.5f, "_toggletowalk");
    actions.AddKey(1.5f, "_toggletorun");
    EXPECT_TRUE(movie->RecordNewAction("_toggletorun", 0));
    // The two keys added by hand become four, so the one call added two.
    EXPECT_EQ(actions.Count(), 4);
    movie->SetMode(CMovieCtrler::MODE_PLAY);
    EXPECT_FALSE(movie->RecordNewAction("x", -1)) << "nothing records in play mode";
    movie->SetTime(0);

    CBipedStateManager* states = actor->GetBipedStateManager(true);
    int walks = 0, loops = 0;
    bool walking = false;
    float last = 0;
    // 55 steps of 0.1 s make 5.5 s: the clock wraps near 2 and 4, and the walk key at 0.5 s into a
    // round fires three times.
    for (int i = 0; i < 55; ++i) // three rounds of 2 s begun
    {
        movie->FrameMove(0.1f);
        // Counts only the change into walk mode. The run key at 1.5 s ends walking, so each round
        // can count once.
        if (states->IsWalkMode() && !walking)
            ++walks;
        walking = states->IsWalkMode();
        if (movie->GetTime() < last)
            ++loops;
        last = movie->GetTime();
    }
    EXPECT_EQ(loops, 2) << "the clock went back to 0 after each round";
    EXPECT_EQ(walks, 3) << "the keys fire again in every round";
}

// The name and text hold quotes, closing brackets, a comment opener and a line break, each of
// which could end a Lua string early if copied in unescaped. Both must come back unchanged from a
// single call.
TEST(MovieSpeech, AQuoteAndBracketsInTheTextRunAsOneCall)
{
    const std::string name = "Bob \"the\" ]]builder";
    const std::string text = "He said \"hi\" ]] and os.exit() --[[\nnext line";
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Speek here only stores its arguments, so the generated code can run without the game's own
    // script.
    ASSERT_EQ(luaL_dostring(L, "calls = {} headon_speech = { Speek = function(n, t, d) "
                               "calls[#calls + 1] = {n, t, d} end }"),
              LUA_OK);
    const std::string code = CMovieCtrler::SpeechCode(name, text);
    ASSERT_EQ(luaL_dostring(L, code.c_str()), LUA_OK) << lua_tostring(L, -1);
    // The four results lie on the stack in order, from the count at -4 to the duration at -1. The
    // text has 44 bytes, so the duration is 11 s, longer than the minimum of 3.
    ASSERT_EQ(luaL_dostring(L, "return #calls, calls[1][1], calls[1][2], calls[1][3]"), LUA_OK);
    EXPECT_EQ(lua_tointeger(L, -4), 1);
    EXPECT_EQ(lua_tostring(L, -3), name);
    EXPECT_EQ(lua_tostring(L, -2), text);
    // The longer of 3 s and a second per 4 bytes.
    EXPECT_EQ(lua_tointeger(L, -1), static_cast<lua_Integer>(text.size() / 4));
    lua_close(L);
    // No cut at 255 characters.
    EXPECT_NE(CMovieCtrler::SpeechCode("a", std::string(600, 'x')).find(std::string(600, 'x')),
              std::string::npos);
}

} // namespace
