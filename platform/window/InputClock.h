#pragma once

// The one millisecond clock of input: it stamps every window message and device record,
// gives the GUI its "time now", and so drives double clicks and key and scroll repeats.
// Intervals are unsigned 32-bit differences, right across the wrap after 49.7 days. Tests
// install a clock of their own (events pushed into the queue carry the time of the push).

#include <cstdint>

namespace VornEngine
{

using InputClockFunction = uint32_t (*)();

// Null restores the production clock, the windowing library's tick count.
void SetInputClock(InputClockFunction clock);
uint32_t GetInputTime();

} // namespace VornEngine
