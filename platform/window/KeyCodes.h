#pragma once

// Virtual-key codes (the classic desktop values, carried in key messages) and the PC scan
// codes that keyboard-state tables are indexed by.

#include <cstdint>

namespace VornEngine
{

namespace VirtualKey
{
constexpr uint32_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                   Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                   Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                   Right = 0x27, Down = 0x28, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E,
                   Key0 = 0x30, KeyA = 0x41, LWin = 0x5B, RWin = 0x5C, Apps = 0x5D, Numpad0 = 0x60,
                   Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E,
                   Divide = 0x6F, F1 = 0x70, NumLock = 0x90, NumpadEqual = 0x92, Scroll = 0x91,
                   LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                   RMenu = 0xA5, Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD,
                   OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC,
                   Oem6 = 0xDD, Oem7 = 0xDE, Oem102 = 0xE2;
inline constexpr uint32_t Function(int n)
{
    return F1 + static_cast<uint32_t>(n - 1);
} // F1..F24
} // namespace VirtualKey

// Modifier state kept by the window layer.
namespace KeyModifiers
{
constexpr uint32_t Shift = 0x1, Control = 0x2, Alt = 0x4;
}

} // namespace VornEngine
