/*
 * Answers timer commands from a replaceable clock, keeping three marks: a base time, a stop time
 * and the time of the last elapsed reading. Application time is the current or frozen time less
 * the base. The free functions drive one shared timer, which is built on first use and counts from
 * that moment.
 */
#include "core/timing/AppTimer.h"

#include <chrono>

namespace VornEngine
{
namespace
{
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CAppTimer& ProcessTimer()
{
    static CAppTimer timer;
    return timer;
}
} // namespace

CAppTimer::CAppTimer(AppTimerClock clock) : m_clock(clock != nullptr ? clock : &SteadySeconds)
{
    m_baseTime = m_lastElapsedTime = Now();
}

void CAppTimer::SetClock(AppTimerClock clock)
{
    // Times from two clocks need not share an origin, so the marks are taken again and the timer
    // runs from zero.
    m_clock = clock != nullptr ? clock : &SteadySeconds;
    m_stopped = false;
    m_stopTime = 0;
    m_baseTime = m_lastElapsedTime = Now();
}

double CAppTimer::Now() const
{
    return m_clock();
}

double CAppTimer::Command(int command)
{
    const double absolute = Now();
    const double time = m_stopped && command != TIMER_START && command != TIMER_GETABSOLUTETIME
                            ? m_stopTime
                            : absolute;
    switch (command)
    {
    case TIMER_RESET:
        m_baseTime = time;
        m_lastElapsedTime = time;
        m_stopTime = 0;
        m_stopped = false;
        return 0;
    case TIMER_START:
        // Moves the base by the length of the pause: stopped at 10 and started at 15, a base of 0
        // becomes 5, and application time goes on from 10.
        if (m_stopped)
            m_baseTime += time - m_stopTime;
        m_stopTime = 0;
        m_lastElapsedTime = time;
        m_stopped = false;
        return 0;
    case TIMER_STOP:
        // A second stop is ignored, so the first stop time stands.
        if (!m_stopped)
        {
            m_stopTime = time;
            m_lastElapsedTime = time;
            m_stopped = true;
        }
        return 0;
    case TIMER_ADVANCE:
        m_stopTime += 0.1;
        return 0;
    case TIMER_GETABSOLUTETIME:
        return absolute;
    case TIMER_GETAPPTIME:
        return time - m_baseTime;
    case TIMER_GETELAPSEDTIME:
    {
        const double elapsed = time - m_lastElapsedTime;
        m_lastElapsedTime = time;
        return elapsed;
    }
    default:
        return -1;
    }
}

double AppTimer(int command)
{
    return ProcessTimer().Command(command);
}

void SetAppTimerClock(AppTimerClock clock)
{
    ProcessTimer().SetClock(clock);
}

} // namespace VornEngine
