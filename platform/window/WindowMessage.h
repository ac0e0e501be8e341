#pragma once

// The window-message records the shell and the GUI root take: a message id, two parameters
// and a time stamp, with the classic desktop values so that stored key bindings and the GUI's
// message handling keep their meaning. The window layer turns its events into these.

#include <cstdint>

namespace VornEngine
{

struct WindowMessage
{
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0; // milliseconds since the window layer started
};

namespace WindowMsg
{
constexpr uint32_t Size = 0x0005;     // wParam SizeKind, lParam (height << 16) | width
constexpr uint32_t Activate = 0x0006; // wParam 1 active, 0 inactive
constexpr uint32_t SetFocus = 0x0007;
constexpr uint32_t KillFocus = 0x0008;
constexpr uint32_t Paint = 0x000F;
constexpr uint32_t Close = 0x0010;
constexpr uint32_t KeyDown = 0x0100; // wParam virtual key, lParam scan code << 16 (bit 30 repeat)
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t Char = 0x0102; // wParam one UTF-16 code unit
constexpr uint32_t SysKeyDown = 0x0104;
constexpr uint32_t SysKeyUp = 0x0105;
constexpr uint32_t Command = 0x0111;   // wParam command id
constexpr uint32_t MouseMove = 0x0200; // wParam MouseKeys bits, lParam (y << 16) | (x & 0xFFFF)
constexpr uint32_t LButtonDown = 0x0201;
constexpr uint32_t LButtonUp = 0x0202;
constexpr uint32_t LButtonDblClk = 0x0203;
constexpr uint32_t RButtonDown = 0x0204;
constexpr uint32_t RButtonUp = 0x0205;
constexpr uint32_t RButtonDblClk = 0x0206;
constexpr uint32_t MButtonDown = 0x0207;
constexpr uint32_t MButtonUp = 0x0208;
constexpr uint32_t MButtonDblClk = 0x0209;
constexpr uint32_t MouseWheel = 0x020A; // wParam high word: signed delta (120 a notch)
constexpr uint32_t MouseLeave = 0x02A3; // the pointer left the client area
} // namespace WindowMsg

// wParam of WindowMsg::Size.
enum class SizeKind : uint32_t
{
    Restored = 0,
    Minimized = 1,
    Maximized = 2,
};

// Bits of the wParam of mouse messages.
namespace MouseKeys
{
constexpr uint32_t Left = 0x01;
constexpr uint32_t Right = 0x02;
constexpr uint32_t Shift = 0x04;
constexpr uint32_t Control = 0x08;
constexpr uint32_t Middle = 0x10;
} // namespace MouseKeys

inline intptr_t MakeMessagePoint(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
inline int MessagePointX(intptr_t lParam)
{
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int MessagePointY(intptr_t lParam)
{
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

} // namespace VornEngine
