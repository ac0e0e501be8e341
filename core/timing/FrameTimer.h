#pragma once

// How much time a frame advances, per kind of work. Four process-wide timers exist (render,
// simulation, GUI, IO), reached through EngineGlobals::GetFrameTimer.
namespace VornEngine
{

class FrameTimer
{
public:
    enum Mode
    {
        kRealTime = 0,  // the real elapsed time
        kFixedStep = 1, // the ideal interval, once more than the minimum interval passed
        kClamped = 2,   // the elapsed time, at most the ideal interval
        kSmoothed = 3,  // the elapsed time, changing by at most the step change per frame
    };

    enum Kind
    {
        kRender = 0,
        kSimulation = 1,
        kGUI = 2,
        kIO = 3,
        kKindCount = 4,
    };

    FrameTimer() = default;

    // The step for a frame at time t (seconds); 0 when a fixed-step timer does not fire yet.
    float FrameMove(float time);
    // FrameMove(last time + delta).
    float FrameMoveDelta(float delta) { return FrameMove(lastTime + delta); }

    int mode = kFixedStep;
    float idealInterval = 0.033333335f;
    float smoothing = 0.99f;
    float minInterval = 0.016666668f;
    float stepChange = 0.0066666668f;
    float maximum = 0.1f;
    float lastInputTime = 0;
    float lastTime = 0;
    float delta = 0;
    float lastDelta = 0;
};

// The four timers' starting set-up: render and GUI fixed-step, simulation smoothed, IO real.
void ResetFrameTimers();
// Render and GUI fixed-step, simulation smoothed; ideal 1/30 s and minimum 1/60 s for the three.
void SetDefaultFrameTimers();
// The defaults, then the simulation timer in real-time mode with minimum 1/30 s.
void SetFrameTimersForMovie();
// Render, GUI and simulation fixed-step at 1/fps, minimum 1/30 s.
void SetFrameTimersFPS(float fps);

} // namespace VornEngine
