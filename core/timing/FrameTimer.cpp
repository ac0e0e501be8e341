/*
 * Turns the time of a frame into the step it should advance, by one of four policies chosen per
 * timer. FrameMove carries lastTime and lastDelta from call to call, so each result depends on the
 * calls before it. The set-up functions change modes and intervals of the shared timers; of them,
 * only ResetFrameTimers also clears the carried times.
 */
#include "core/timing/FrameTimer.h"

#include <algorithm>

#include "core/globals/EngineGlobals.h"

namespace VornEngine
{

float FrameTimer::FrameMove(float time)
{
    lastInputTime = time;
    switch (mode)
    {
    case kRealTime:
    {
        const float step = time - lastTime;
        lastTime = time;
        delta = step;
        lastDelta = step;
        return step;
    }
    case kFixedStep:
        // lastTime stays put until the step fires, so short frames add up: with the default
        // minimum and lastTime 1.0, a call at 1.010 returns 0 and one at 1.020 returns the ideal
        // interval.
        if (time - lastTime <= minInterval)
            return 0.0f;
        lastTime = time;
        lastDelta = idealInterval;
        return idealInterval;
    case kClamped:
    {
        // lastTime still jumps to the given time, so the part cut off is dropped.
        const float step = std::min(time - lastTime, idealInterval);
        lastTime = time;
        lastDelta = step;
        return step;
    }
    case kSmoothed:
    {
        const float raw = time - lastTime;
        float step = raw;
        if (raw - lastDelta > stepChange)
            step = lastDelta + stepChange;
        else if (lastDelta - raw > stepChange)
            step = lastDelta - stepChange;
        if (raw > maximum || step > maximum)
        {
            // A stall: report it once and start again from the ideal step.
            lastTime = time;
            lastDelta = idealInterval;
            return raw;
        }
        lastDelta = step;
        // Advances by the step and not to the given time, so the difference carries over: with
        // lastDelta 0.033 and raw 0.050 the step is about 0.040, and 0.010 stays for the next
        // frame.
        lastTime += step;
        return step;
    }
    default:
        return idealInterval;
    }
}

namespace
{
FrameTimer& Timer(int kind)
{
    return *EngineGlobals::GetFrameTimer(kind);
}
} // namespace

void ResetFrameTimers()
{
    for (int kind = 0; kind < FrameTimer::kKindCount; ++kind)
        Timer(kind) = FrameTimer();
    Timer(FrameTimer::kSimulation).mode = FrameTimer::kSmoothed;
    Timer(FrameTimer::kIO).mode = FrameTimer::kRealTime;
}

void SetDefaultFrameTimers()
{
    for (int kind : {FrameTimer::kRender, FrameTimer::kSimulation, FrameTimer::kGUI})
    {
        Timer(kind).idealInterval = 0.033333335f;
        Timer(kind).minInterval = 0.016666668f;
    }
    Timer(FrameTimer::kRender).mode = FrameTimer::kFixedStep;
    Timer(FrameTimer::kGUI).mode = FrameTimer::kFixedStep;
    Timer(FrameTimer::kSimulation).mode = FrameTimer::kSmoothed;
}

void SetFrameTimersForMovie()
{
    // The defaults come first, since they would overwrite the values set below.
    SetDefaultFrameTimers();
    FrameTimer& sim = Timer(FrameTimer::kSimulation);
    sim.minInterval = 0.033333335f;
    sim.smoothing = 0.99f;
    sim.mode = FrameTimer::kRealTime;
}

void SetFrameTimersFPS(float fps)
{
    // Zero or negative fps falls back to 1/30 s; 20 gives 0.05 s.
    const float ideal = fps > 0.0f ? 1.0f / fps : 0.033333335f;
    for (int kind : {FrameTimer::kRender, FrameTimer::kSimulation, FrameTimer::kGUI})
    {
        FrameTimer& t = Timer(kind);
        t.mode = FrameTimer::kFixedStep;
        t.minInterval = 0.033333335f;
        t.idealInterval = ideal;
    }
}

} // namespace VornEngine
