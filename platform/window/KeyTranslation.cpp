/*
 * Turns an SDL scan code into a virtual key for messages and a PC scan code for state tables.
 * Letters, digits and F1 to F10 are computed from their offset in SDL's consecutive ranges, and
 * the other keys come from a linear search of a constant table. Nothing is kept between calls, so
 * the result depends on the argument alone.
 */
#include "platform/window/KeyTranslation.h"

#include "platform/window/KeyCodes.h"

#include <SDL.h>

namespace VornEngine
{

namespace
{
// One fixed pairing. Rows may share a virtual key, as left and right shift both give VK::Shift,
// but their PC scan codes differ (0x2A and 0x36), so the two sides can still be told apart.
struct Entry
{
    SDL_Scancode sdl;
    uint32_t vk;
    uint32_t scan;
};

namespace VK = VirtualKey;

// Letters, digits and F-keys are filled in by code; these are the rest.
const Entry kTable[] = {
    {SDL_SCANCODE_ESCAPE, VK::Escape, 0x01},
    {SDL_SCANCODE_MINUS, VK::OemMinus, 0x0C},
    {SDL_SCANCODE_EQUALS, VK::OemPlus, 0x0D},
    {SDL_SCANCODE_BACKSPACE, VK::Back, 0x0E},
    {SDL_SCANCODE_TAB, VK::Tab, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, VK::Oem4, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, VK::Oem6, 0x1B},
    {SDL_SCANCODE_RETURN, VK::Return, 0x1C},
    {SDL_SCANCODE_LCTRL, VK::Control, 0x1D},
    {SDL_SCANCODE_SEMICOLON, VK::Oem1, 0x27},
    {SDL_SCANCODE_APOSTROPHE, VK::Oem7, 0x28},
    {SDL_SCANCODE_GRAVE, VK::Oem3, 0x29},
    {SDL_SCANCODE_LSHIFT, VK::Shift, 0x2A},
    {SDL_SCANCODE_BACKSLASH, VK::Oem5, 0x2B},
    {SDL_SCANCODE_COMMA, VK::OemComma, 0x33},
    {SDL_SCANCODE_PERIOD, VK::OemPeriod, 0x34},
    {SDL_SCANCODE_SLASH, VK::Oem2, 0x35},
    {SDL_SCANCODE_RSHIFT, VK::Shift, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, VK::Multiply, 0x37},
    {SDL_SCANCODE_LALT, VK::Menu, 0x38},
    {SDL_SCANCODE_SPACE, VK::Space, 0x39},
    {SDL_SCANCODE_CAPSLOCK, VK::Capital, 0x3A},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK::NumLock, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, VK::Scroll, 0x46},
    {SDL_SCANCODE_KP_7, VK::Numpad0 + 7, 0x47},
    {SDL_SCANCODE_KP_8, VK::Numpad0 + 8, 0x48},
    {SDL_SCANCODE_KP_9, VK::Numpad0 + 9, 0x49},
    {SDL_SCANCODE_KP_MINUS, VK::Subtract, 0x4A},
    {SDL_SCANCODE_KP_4, VK::Numpad0 + 4, 0x4B},
    {SDL_SCANCODE_KP_5, VK::Numpad0 + 5, 0x4C},
    {SDL_SCANCODE_KP_6, VK::Numpad0 + 6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, VK::Add, 0x4E},
    {SDL_SCANCODE_KP_1, VK::Numpad0 + 1, 0x4F},
    {SDL_SCANCODE_KP_2, VK::Numpad0 + 2, 0x50},
    {SDL_SCANCODE_KP_3, VK::Numpad0 + 3, 0x51},
    {SDL_SCANCODE_KP_0, VK::Numpad0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, VK::Decimal, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, VK::Oem102, 0x56},
    {SDL_SCANCODE_F11, VK::Function(11), 0x57},
    {SDL_SCANCODE_F12, VK::Function(12), 0x58},
    {SDL_SCANCODE_F13, VK::Function(13), 0x64},
    {SDL_SCANCODE_F14, VK::Function(14), 0x65},
    {SDL_SCANCODE_F15, VK::Function(15), 0x66},
    {SDL_SCANCODE_KP_EQUALS, VK::NumpadEqual, 0x8D},
    {SDL_SCANCODE_KP_ENTER, VK::Return, 0x9C},
    {SDL_SCANCODE_RCTRL, VK::Control, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, VK::Divide, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, VK::Snapshot, 0xB7},
    {SDL_SCANCODE_RALT, VK::Menu, 0xB8},
    {SDL_SCANCODE_PAUSE, VK::Pause, 0xC5},
    {SDL_SCANCODE_HOME, VK::Home, 0xC7},
    {SDL_SCANCODE_UP, VK::Up, 0xC8},
    {SDL_SCANCODE_PAGEUP, VK::Prior, 0xC9},
    {SDL_SCANCODE_LEFT, VK::Left, 0xCB},
    {SDL_SCANCODE_RIGHT, VK::Right, 0xCD},
    {SDL_SCANCODE_END, VK::End, 0xCF},
    {SDL_SCANCODE_DOWN, VK::Down, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, VK::Next, 0xD1},
    {SDL_SCANCODE_INSERT, VK::Insert, 0xD2},
    {SDL_SCANCODE_DELETE, VK::Delete, 0xD3},
    {SDL_SCANCODE_LGUI, VK::LWin, 0xDB},
    {SDL_SCANCODE_RGUI, VK::RWin, 0xDC},
    {SDL_SCANCODE_APPLICATION, VK::Apps, 0xDD},
};

// PC scan codes of the letter keys A..Z.
const uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
} // namespace

KeyTranslation TranslateScanCode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    {
        // Letters run in order in SDL and as virtual keys, but not as PC codes, so those need an
        // array. For C, i is 2: the virtual key is 0x41 + 2 = 0x43 and kLetterScan[2] is 0x2E.
        const int i = scancode - SDL_SCANCODE_A;
        return {VirtualKey::KeyA + static_cast<uint32_t>(i), kLetterScan[i]};
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
    {
        const int i = scancode - SDL_SCANCODE_1; // 1..9 then 0
        // SDL and the PC codes put 0 after 9, while its virtual key comes before that of 1. Key 3
        // has i = 2 and gives 0x33 and 0x04; key 0 has i = 9 and gives 0x30 and 0x0B.
        const uint32_t digit = i == 9 ? 0 : static_cast<uint32_t>(i + 1);
        return {VirtualKey::Key0 + digit, static_cast<uint32_t>(0x02 + i)};
    }
    // The range stops at F10 because the run of PC codes does: F10 is 0x3B + 9 = 0x44, but F11 is
    // 0x57 and so has a table row.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    {
        const int i = scancode - SDL_SCANCODE_F1;
        return {VirtualKey::F1 + static_cast<uint32_t>(i), static_cast<uint32_t>(0x3B + i)};
    }
    for (const Entry& e : kTable)
        if (e.sdl == scancode)
            return {e.vk, e.scan};
    // Zero marks an unknown key: CKeyboardDevice::OnKey ignores code 0, and the window sends no
    // key message for virtual key 0.
    return {0, 0};
}

} // namespace VornEngine
