#pragma once

// A buffered input record in the layout of DirectInput's buffered data (20 bytes): the GUI's
// keyboard, mouse and event states keep their records this way.

#include <cstdint>

namespace VornEngine
{

struct DeviceRecord
{
    // A key's scan code, or the mouse axis or button (MouseOffset).
    uint32_t offset = 0;
    // 0x80 pressed or 0 released; for an axis or the wheel the signed movement.
    uint32_t data = 0;
    uint32_t time = 0;
    uint32_t sequence = 0;
    // The key event id, filled by the event state's keyboard translation.
    uint32_t appData = 0;
};
static_assert(sizeof(DeviceRecord) == 20, "the layout of a buffered record");

namespace MouseOffset
{
constexpr uint32_t X = 0, Y = 4, Wheel = 8, Left = 12, Right = 13, Middle = 14;
}

} // namespace VornEngine
