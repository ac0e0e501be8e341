/*
 * Keeps the input state shared by the GUI in one static record behind free functions. The key
 * table is indexed by event id, not by scan code; it is filled from a keyboard or set entry by
 * entry, and the shift, control and alt queries read it. The keyboard pointer is stored without
 * ownership.
 */
#include "gui/input/GUIInputState.h"

#include "gui/events/EventIds.h"
#include "gui/events/EventTables.h"
#include "gui/input/GUIKeyboard.h"
#include "platform/window/SystemInputSettings.h"

#include <array>

namespace VornEngine
{

namespace
{
struct State
{
    std::array<uint8_t, EVENT_ID_COUNT> keys{};
    uint32_t repeatDelay = 200;
    uint32_t repeatInterval = 30;
    int wheelLines = 3;
    CGUIKeyboard* keyboard = nullptr;
};

State& Get()
{
    static State state;
    return state;
}

bool Down(int a, int b)
{
    // Only bit 7 of the merged bytes is tested, so a set toggle bit does not count as held.
    return ((GUIInputState::GetKeyState(a) | GUIInputState::GetKeyState(b)) & 0x80) != 0;
}
} // namespace

namespace GUIInputState
{

uint8_t GetKeyState(int eventId)
{
    return eventId >= 0 && eventId < EVENT_ID_COUNT ? Get().keys[eventId] : 0;
}

void SetKeyState(int eventId, uint8_t state)
{
    if (eventId >= 0 && eventId < EVENT_ID_COUNT)
        Get().keys[eventId] = state;
}

void ClearKeyStates()
{
    Get().keys.fill(0);
}

void FillKeyStates(const CGUIKeyboard& keyboard)
{
    const uint8_t* previous = keyboard.GetPreviousKeyState();
    // Scan codes without an event id give 0 and are skipped. The table is not cleared first, so
    // ids that no scan code maps to keep their old byte.
    for (uint32_t code = 0; code < 256; ++code)
        if (const int id = EventTables::EventFromKeyCode(code))
            Get().keys[id] = previous[code];
}

bool IsShiftDown()
{
    return Down(EM_KEY_LSHIFT, EM_KEY_RSHIFT);
}

bool IsControlDown()
{
    return Down(EM_KEY_LCONTROL, EM_KEY_RCONTROL);
}

bool IsAltDown()
{
    return Down(EM_KEY_LALT, EM_KEY_RALT);
}

uint32_t GetKeyRepeatDelay()
{
    return Get().repeatDelay;
}

uint32_t GetKeyRepeatInterval()
{
    return Get().repeatInterval;
}

int GetWheelScrollLines()
{
    return Get().wheelLines;
}

void SetKeyRepeat(uint32_t delay, uint32_t interval)
{
    Get().repeatDelay = delay;
    Get().repeatInterval = interval;
}

void SetWheelScrollLines(int lines)
{
    Get().wheelLines = lines;
}

void ReadSystemSettings()
{
    // A delay setting of 1 gives (1 + 1) * 250 = 500 ms; a speed of 31 gives 405 - 12 * 31 = 33
    // ms.
    SetKeyRepeat((SystemInputSettings::kKeyboardDelay + 1) * 250,
                 405 - 12 * SystemInputSettings::kKeyboardSpeed);
    SetWheelScrollLines(SystemInputSettings::kWheelScrollLines);
}

CGUIKeyboard* GetKeyboard()
{
    return Get().keyboard;
}

void SetKeyboard(CGUIKeyboard* keyboard)
{
    Get().keyboard = keyboard;
}

} // namespace GUIInputState

} // namespace VornEngine
