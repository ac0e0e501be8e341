#pragma once

// A GUI input message: what the GUI root hands its controls, laid out like a window message.
// On the way to the mouse the message is a window message id (WindowMsg); from then on it is
// an event id (EventIds.h).

#include <cstdint>

namespace VornEngine
{

class CWindow;

struct GUIMsg
{
    CWindow* window = nullptr;
    int message = 0;
    intptr_t wParam = 0; // first value: a key's scan code, a vertical movement
    intptr_t lParam = 0; // second value: a key's 0x80 when pressed, a movement or wheel delta
    uint32_t time = 0;   // input clock, milliseconds
    int x = 0;
    int y = 0;
};

} // namespace VornEngine
