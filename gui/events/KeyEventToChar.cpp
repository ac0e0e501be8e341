/*
 * Maps a key event id to a character by arithmetic on id ranges: digits, letters, punctuation and
 * keypad digits lie two ids apart, so half the distance from one end of the range is the index.
 * The remaining keys go through the switch at the end.
 */
#include "gui/events/GUIEvent.h"
#include "gui/input/GUIInputState.h"

namespace VornEngine
{

// Key positions of a US keyboard; other layouts' text comes through the input method.
char16_t CGUIEvent::KeyEventToChar(int id)
{
    if (GUIInputState::IsControlDown() || GUIInputState::IsAltDown())
        return 0;
    const bool shift = GUIInputState::IsShiftDown();
    const bool caps = (GUIInputState::GetKeyState(EM_KEY_CAPSLOCK) & 0x01) != 0;
    const bool num = (GUIInputState::GetKeyState(EM_KEY_NUMLOCK) & 0x01) != 0;
    // The base keys sit on even ids; their shifted twins give no character.
    if (id >= EM_KEY_0 && id <= EM_KEY_9 && (id - EM_KEY_0) % 2 == 0)
    {
        const int digit = (id - EM_KEY_0) / 2;
        return shift ? u")!@#$%^&*("[digit] : static_cast<char16_t>(u'0' + digit);
    }
    if (id >= EM_KEY_Z && id <= EM_KEY_A && (id - EM_KEY_Z) % 2 == 0)
    {
        // Letter ids descend from A to Z: the id 4 below EM_KEY_A gives 2, which is the letter C.
        const auto letter = static_cast<char16_t>((EM_KEY_A - id) / 2);
        // Shift and Caps Lock cancel each other out; Caps Lock acts on letters alone.
        return static_cast<char16_t>((shift != caps ? u'A' : u'a') + letter);
    }
    if (id >= EM_KEY_MINUS && id <= EM_KEY_SLASH && (id - EM_KEY_MINUS) % 2 == 0)
    {
        const int i = (id - EM_KEY_MINUS) / 2;
        // Both strings follow the order of the ids, so their positions must stay matched.
        return shift ? u"_+{}|:\"~<>?"[i] : u"-=[]\\;'`,./"[i];
    }
    if (id >= EM_KEY_NUMPAD0 && id <= EM_KEY_NUMPAD9 && (id - EM_KEY_NUMPAD0) % 2 == 0)
        return num && !shift ? static_cast<char16_t>(u'0' + (id - EM_KEY_NUMPAD0) / 2) : 0;
    switch (id)
    {
    case EM_KEY_SPACE:
        return u' ';
    case EM_KEY_DECIMAL:
        return num && !shift ? u'.' : 0;
    case EM_KEY_MULTIPLY:
        return u'*';
    case EM_KEY_ADD:
        return u'+';
    case EM_KEY_SUBTRACT:
        return u'-';
    case EM_KEY_DIVIDE:
        return u'/';
    default:
        return 0;
    }
}

} // namespace VornEngine
