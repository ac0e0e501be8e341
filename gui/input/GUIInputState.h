#pragma once

// Process-wide input state the GUI's event states read: the key-state table (one byte per
// event id: bit 7 down, bit 0 toggled for the lock keys) that the GUI root fills each frame,
// the key-repeat and wheel settings, and the root's keyboard. Main thread only.

#include <cstdint>

namespace VornEngine
{

class CGUIKeyboard;

namespace GUIInputState
{

// 0 for ids outside the table.
uint8_t GetKeyState(int eventId);
void SetKeyState(int eventId, uint8_t state);
void ClearKeyStates();
// Copies the keyboard's previous state (the one the last immediate read replaced) into the
// table at the key event of each scan code that has one.
void FillKeyStates(const CGUIKeyboard& keyboard);
// Whether either shift, control or alt key is down in the table.
bool IsShiftDown();
bool IsControlDown();
bool IsAltDown();

// Key-repeat delay and interval in milliseconds and the lines a wheel notch scrolls:
// 200, 30 and 3 until ReadSystemSettings takes the desktop's (500, 33 and 3).
uint32_t GetKeyRepeatDelay();
uint32_t GetKeyRepeatInterval();
int GetWheelScrollLines();
void SetKeyRepeat(uint32_t delay, uint32_t interval);
void SetWheelScrollLines(int lines);
void ReadSystemSettings();

// The keyboard whose records the event states translate (the GUI root's); null for none.
CGUIKeyboard* GetKeyboard();
void SetKeyboard(CGUIKeyboard* keyboard);

} // namespace GUIInputState

} // namespace VornEngine
