/*
 * Feeds chosen times to the frame timers, the frame cap and the application timer and compares the
 * steps they return with values worked out by hand. Timers hold state between calls, so the
 * entries of a case build on each other and their order matters. The global frame timers and the
 * application timer's clock are shared, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/globals/EngineGlobals.h"
#include "core/timing/AppTimer.h"
#include "core/timing/FrameCap.h"
#include "core/timing/FrameTimer.h"

using namespace VornEngine;

namespace
{
struct Step
{
    float time;
    float step;
};

struct TimerCase
{
    const char* name;
    int mode;
    std::vector<Step> steps;
};
} // namespace

// Each case feeds a fresh timer of the default settings (ideal 1/30 s, minimum 1/60 s, step
// change 1/150 s, maximum 0.1 s) the times given and expects the steps given.
TEST(FrameTimer, StepsPerMode)
{
    const float ideal = 0.033333335f;
    // A fixed step fires once more than the minimum has passed since the last firing: 0.02 fires,
    // 0.03 is only 0.01 later and returns 0, 0.04 fires again. Clamped replaces the gap of 0.49,
    // above the maximum of 0.1, with the ideal. Smoothed lets the last step grow by at most 1/150,
    // so after the stall a gap of 0.0667 gives 0.0333 + 0.0067 = 0.04.
    const TimerCase cases[] = {
        {"fixed step, calls 0.01 s apart",
         FrameTimer::kFixedStep,
         {{0.01f, 0}, {0.02f, ideal}, {0.03f, 0}, {0.04f, ideal}}},
        {"fixed step at the minimum does not fire",
         FrameTimer::kFixedStep,
         {{0.016666668f, 0}, {0.0167f, ideal}}},
        {"real time", FrameTimer::kRealTime, {{0.5f, 0.5f}, {0.6f, 0.1f}}},
        {"clamped", FrameTimer::kClamped, {{0.01f, 0.01f}, {0.5f, ideal}}},
        {"smoothed, steady frames", FrameTimer::kSmoothed, {{0.004f, 0.004f}, {0.008f, 0.004f}}},
        {"smoothed, speeding up by at most the step change",
         FrameTimer::kSmoothed,
         {{0.004f, 0.004f}, {0.024f, 0.004f + 0.0066666668f}}},
        {"smoothed, a stall returns it once and restarts from the ideal",
         FrameTimer::kSmoothed,
         {{0.5f, 0.5f}, {0.5333333f, ideal}, {0.6f, ideal + 0.0066666668f}}},
        {"unknown mode", 7, {{1.0f, ideal}}},
    };
    for (const TimerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameTimer timer;
        timer.mode = c.mode;
        for (const Step& s : c.steps)
        {
            SCOPED_TRACE(s.time);
            EXPECT_NEAR(timer.FrameMove(s.time), s.step, 1e-6f);
            // The input time is remembered even when the step returned is 0.
            EXPECT_EQ(timer.lastInputTime, s.time);
        }
    }
}

TEST(FrameTimer, SmoothedTimeAdvancesByTheStepNotToTheInput)
{
    FrameTimer timer;
    timer.mode = FrameTimer::kSmoothed;
    timer.FrameMove(0.004f);
    EXPECT_NEAR(timer.FrameMove(0.024f), 0.0106667f, 1e-6f);
    // 0.004 + 0.0106667: the timer's own time trails the input of 0.024 by 0.0093.
    EXPECT_NEAR(timer.lastTime, 0.0146667f, 1e-6f);
    // The delta comes back whole, so that lag isn't added to it.
    EXPECT_NEAR(timer.FrameMoveDelta(0.01f), 0.01f, 1e-6f);
}

TEST(FrameTimer, GlobalTimersAndTheirSetUps)
{
    EXPECT_EQ(EngineGlobals::GetFrameTimer(4), nullptr);
    EXPECT_EQ(EngineGlobals::GetFrameTimer(-1), nullptr);
    ResetFrameTimers();
    FrameTimer* render = EngineGlobals::GetFrameTimer(FrameTimer::kRender);
    FrameTimer* sim = EngineGlobals::GetFrameTimer(FrameTimer::kSimulation);
    FrameTimer* gui = EngineGlobals::GetFrameTimer(FrameTimer::kGUI);
    FrameTimer* io = EngineGlobals::GetFrameTimer(FrameTimer::kIO);
    EXPECT_EQ(render->mode, FrameTimer::kFixedStep);
    EXPECT_EQ(sim->mode, FrameTimer::kSmoothed);
    EXPECT_EQ(gui->mode, FrameTimer::kFixedStep);
    EXPECT_EQ(io->mode, FrameTimer::kRealTime);

    // The game time follows the IO timer, so moving that timer sets it.
    io->FrameMove(12.5f);
    EXPECT_EQ(EngineGlobals::GetGameTime(), 12.5f);

    SetFrameTimersForMovie();
    EXPECT_EQ(sim->mode, FrameTimer::kRealTime);
    EXPECT_EQ(sim->minInterval, 0.033333335f);
    EXPECT_EQ(render->minInterval, 0.016666668f);

    // The ideal becomes 1 / 25 = 0.04, and the minimum of 1/30 stays below it.
    SetFrameTimersFPS(25);
    for (FrameTimer* t : {render, sim, gui})
    {
        EXPECT_EQ(t->mode, FrameTimer::kFixedStep);
        EXPECT_EQ(t->idealInterval, 0.04f);
        EXPECT_EQ(t->minInterval, 0.033333335f);
    }
    SetDefaultFrameTimers();
    EXPECT_EQ(sim->mode, FrameTimer::kSmoothed);
    EXPECT_EQ(render->idealInterval, 0.033333335f);
    EXPECT_EQ(gui->minInterval, 0.016666668f);
    ResetFrameTimers();
}

TEST(FrameCap, RunsAFrameOnceTheSumReachesAThirtiethOfASecond)
{
    // Three turns sum to 0.03, short of 1/30; the fourth makes 0.04 and hands out the whole sum.
    // The sum then starts from zero: with the excess of 0.0067 carried over, the second frame
    // would come on turn 7, not 8.
    FrameCap cap;
    float elapsed = 0;
    int turn = 0;
    std::vector<int> frameTurns;
    for (turn = 1; turn <= 8; ++turn)
        if (cap.Accumulate(0.01f, elapsed))
        {
            frameTurns.push_back(turn);
            EXPECT_NEAR(elapsed, 0.04f, 1e-6f);
        }
    EXPECT_EQ(frameTurns, (std::vector<int>{4, 8}));

    cap.Reset();
    // The limit itself fires; the next float below it doesn't and stays pending.
    EXPECT_TRUE(cap.Accumulate(0.033333335f, elapsed));
    EXPECT_EQ(elapsed, 0.033333335f);
    EXPECT_FALSE(cap.Accumulate(0.033333333f, elapsed));
    EXPECT_EQ(cap.Pending(), 0.033333333f);
}

namespace
{
double g_now = 0;
double Now()
{
    return g_now;
}
} // namespace

// Commands against a clock the test moves: 0 reset, 1 start, 2 stop, 3 advance, 4 absolute,
// 5 application time, 6 elapsed.
TEST(AppTimer, CommandsOnAnInjectedClock)
{
    struct Command
    {
        double now;
        int command;
        double result;
    };
    // Reading the application time doesn't move the mark for elapsed time: the first elapsed
    // reading is still 1.5 and the next 0.5. The advance adds 0.1 to 2.0, and the start at 110
    // leaves out 7.9 s, so 111 reads 3.1. An unknown command returns -1.
    const Command script[] = {
        {100.0, TIMER_RESET, 0},
        {101.5, TIMER_GETAPPTIME, 1.5},
        {101.5, TIMER_GETELAPSEDTIME, 1.5},
        {102.0, TIMER_GETELAPSEDTIME, 0.5},
        {102.0, TIMER_STOP, 0},
        // Stopped: everything but start and absolute time reads the stop time.
        {110.0, TIMER_GETAPPTIME, 2.0},
        {110.0, TIMER_GETELAPSEDTIME, 0.0},
        {110.0, TIMER_GETABSOLUTETIME, 110.0},
        {110.0, TIMER_ADVANCE, 0},
        {110.0, TIMER_GETAPPTIME, 2.1},
        {110.0, TIMER_STOP, 0}, // already stopped
        {110.0, TIMER_GETAPPTIME, 2.1},
        // Started again: the 8 s spent stopped (less the advance) do not count.
        {110.0, TIMER_START, 0},
        {111.0, TIMER_GETAPPTIME, 3.1},
        {111.0, TIMER_GETELAPSEDTIME, 1.0},
        {111.0, 9, -1},
        {120.0, TIMER_RESET, 0},
        {121.0, TIMER_GETAPPTIME, 1.0},
    };
    SetAppTimerClock(&Now);
    for (const Command& c : script)
    {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " at " << c.now);
        g_now = c.now;
        EXPECT_NEAR(AppTimer(c.command), c.result, 1e-9);
    }
    // Null puts the timer's own clock back, so later readings no longer depend on g_now.
    SetAppTimerClock(nullptr);
    EXPECT_GT(AppTimer(TIMER_GETABSOLUTETIME), 0.0);
}
