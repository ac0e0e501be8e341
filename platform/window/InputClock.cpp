/*
 * Reads input time from a replaceable clock, with SDL's tick count as the default.
 */
#include "platform/window/InputClock.h"

#include <SDL.h>

#include <atomic>

namespace VornEngine
{

namespace
{
std::atomic<InputClockFunction> g_clock{nullptr};
}

void SetInputClock(InputClockFunction clock)
{
    g_clock = clock;
}

uint32_t GetInputTime()
{
    // Loaded once, so a concurrent reset to null cannot fall between test and call.
    const InputClockFunction clock = g_clock;
    return clock ? clock() : SDL_GetTicks();
}

} // namespace VornEngine
