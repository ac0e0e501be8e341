#pragma once

// The application timer: one process-wide clock driven by commands, in seconds.
namespace VornEngine
{

enum AppTimerCommand
{
    TIMER_RESET = 0,
    TIMER_START = 1,
    TIMER_STOP = 2,
    TIMER_ADVANCE = 3, // moves a stopped clock on by 0.1 s
    TIMER_GETABSOLUTETIME = 4,
    TIMER_GETAPPTIME = 5,     // absolute time less the time spent stopped
    TIMER_GETELAPSEDTIME = 6, // since the previous command 6
};

// While stopped, every command but start and absolute time reads the time it stopped at.
// Commands that only change the state return 0; an unknown command returns -1.
double AppTimer(int command);

// A clock in seconds; null restores the monotonic system clock. Tests step their own.
using AppTimerClock = double (*)();
void SetAppTimerClock(AppTimerClock clock);

// The timer itself, for callers that want one of their own.
class CAppTimer
{
public:
    explicit CAppTimer(AppTimerClock clock = nullptr);
    double Command(int command);
    void SetClock(AppTimerClock clock);

private:
    double Now() const;

    AppTimerClock m_clock;
    bool m_stopped = false;
    double m_baseTime = 0;
    double m_stopTime = 0;
    double m_lastElapsedTime = 0;
};

} // namespace VornEngine
