#include "gui/events/EventTables.h"

#include "gui/events/EventIds.h"

#include <map>
#include <string>

namespace VornEngine
{

namespace
{
struct NamedId
{
    int id;
    const char* name;
};

const NamedId kNames[] = {
#define VORN_NAMED_ID(name) {name, #name},
#define VORN_NAMED_ID_AT(name, id) {name, #name},
    VORN_GUI_EVENT_IDS(VORN_NAMED_ID, VORN_NAMED_ID_AT)
#undef VORN_NAMED_ID
#undef VORN_NAMED_ID_AT
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == 264, "264 names on 263 ids");

struct KeyCodeEvent
{
    uint8_t code;
    int id;
};

// DirectInput key codes and the key event each gives; every other code gives EM_NONE.
const KeyCodeEvent kKeyCodes[] = {
    {0x01, EM_KEY_ESCAPE},
    {0x02, EM_KEY_1},
    {0x03, EM_KEY_2},
    {0x04, EM_KEY_3},
    {0x05, EM_KEY_4},
    {0x06, EM_KEY_5},
    {0x07, EM_KEY_6},
    {0x08, EM_KEY_7},
    {0x09, EM_KEY_8},
    {0x0A, EM_KEY_9},
    {0x0B, EM_KEY_0},
    {0x0C, EM_KEY_MINUS},
    {0x0D, EM_KEY_EQUALS},
    {0x0E, EM_KEY_BACKSPACE},
    {0x0F, EM_KEY_TAB},
    {0x10, EM_KEY_Q},
    {0x11, EM_KEY_W},
    {0x12, EM_KEY_E},
    {0x13, EM_KEY_R},
    {0x14, EM_KEY_T},
    {0x15, EM_KEY_Y},
    {0x16, EM_KEY_U},
    {0x17, EM_KEY_I},
    {0x18, EM_KEY_O},
    {0x19, EM_KEY_P},
    {0x1A, EM_KEY_LBRACKET},
    {0x1B, EM_KEY_RBRACKET},
    {0x1C, EM_KEY_RETURN},
    {0x1D, EM_KEY_LCONTROL},
    {0x1E, EM_KEY_A},
    {0x1F, EM_KEY_S},
    {0x20, EM_KEY_D},
    {0x21, EM_KEY_F},
    {0x22, EM_KEY_G},
    {0x23, EM_KEY_H},
    {0x24, EM_KEY_J},
    {0x25, EM_KEY_K},
    {0x26, EM_KEY_L},
    {0x27, EM_KEY_SEMICOLON},
    {0x28, EM_KEY_APOSTROPHE},
    {0x29, EM_KEY_GRAVE},
    {0x2A, EM_KEY_LSHIFT},
    {0x2B, EM_KEY_BACKSLASH},
    {0x2C, EM_KEY_Z},
    {0x2D, EM_KEY_X},
    {0x2E, EM_KEY_C},
    {0x2F, EM_KEY_V},
    {0x30, EM_KEY_B},
    {0x31, EM_KEY_N},
    {0x32, EM_KEY_M},
    {0x33, EM_KEY_COMMA},
    {0x34, EM_KEY_PERIOD},
    {0x35, EM_KEY_SLASH},
    {0x36, EM_KEY_RSHIFT},
    {0x37, EM_KEY_MULTIPLY},
    {0x38, EM_KEY_LALT},
    {0x39, EM_KEY_SPACE},
    {0x3A, EM_KEY_CAPSLOCK},
    {0x3B, EM_KEY_F1},
    {0x3C, EM_KEY_F2},
    {0x3D, EM_KEY_F3},
    {0x3E, EM_KEY_F4},
    {0x3F, EM_KEY_F5},
    {0x40, EM_KEY_F6},
    {0x41, EM_KEY_F7},
    {0x42, EM_KEY_F8},
    {0x43, EM_KEY_F9},
    {0x44, EM_KEY_F10},
    {0x45, EM_KEY_NUMLOCK},
    {0x46, EM_KEY_SCROLLLOCK},
    {0x47, EM_KEY_NUMPAD7},
    {0x48, EM_KEY_NUMPAD8},
    {0x49, EM_KEY_NUMPAD9},
    {0x4A, EM_KEY_SUBTRACT},
    {0x4B, EM_KEY_NUMPAD4},
    {0x4C, EM_KEY_NUMPAD5},
    {0x4D, EM_KEY_NUMPAD6},
    {0x4E, EM_KEY_ADD},
    {0x4F, EM_KEY_NUMPAD1},
    {0x50, EM_KEY_NUMPAD2},
    {0x51, EM_KEY_NUMPAD3},
    {0x52, EM_KEY_NUMPAD0},
    {0x53, EM_KEY_DECIMAL},
    {0x57, EM_KEY_F11},
    {0x58, EM_KEY_F12},
    {0x64, EM_KEY_F13},
    {0x65, EM_KEY_F14},
    {0x66, EM_KEY_F15},
    {0x8D, EM_KEY_NUMPADEQUALS},
    {0x9C, EM_KEY_NUMPADENTER},
    {0x9D, EM_KEY_RCONTROL},
    {0xB5, EM_KEY_DIVIDE},
    {0xB8, EM_KEY_RALT},
    {0xC5, EM_KEY_PAUSE},
    {0xC7, EM_KEY_HOME},
    {0xC8, EM_KEY_UP},
    {0xC9, EM_KEY_PAGE_UP},
    {0xCB, EM_KEY_LEFT},
    {0xCD, EM_KEY_RIGHT},
    {0xCF, EM_KEY_END},
    {0xD0, EM_KEY_DOWN},
    {0xD1, EM_KEY_PAGE_DOWN},
    {0xD2, EM_KEY_INSERT},
    {0xD3, EM_KEY_DELETE},
    {0xDB, EM_KEY_WIN_LWINDOW},
    {0xDC, EM_KEY_WIN_RWINDOW},
    {0xDD, EM_KEY_WIN_APPS},
};
static_assert(sizeof(kKeyCodes) / sizeof(kKeyCodes[0]) == 107, "107 keyboard codes");

struct Tables
{
    std::map<int, std::string> names;
    std::map<std::string, int> ids;
    int keyEvents[256] = {};
};

Tables& GetTables()
{
    static Tables tables;
    return tables;
}
} // namespace

namespace EventTables
{

void Fill()
{
    Tables& t = GetTables();
    // In id order: the second name of 102 replaces the first in the id-to-name table.
    for (const NamedId& n : kNames)
    {
        t.names[n.id] = n.name;
        t.ids[n.name] = n.id;
    }
    for (int& id : t.keyEvents)
        id = EM_NONE;
    for (const KeyCodeEvent& k : kKeyCodes)
        t.keyEvents[k.code] = k.id;
}

int IdFromName(const char* name)
{
    if (!name)
        return EM_NONE;
    const Tables& t = GetTables();
    const auto it = t.ids.find(name);
    return it == t.ids.end() ? EM_NONE : it->second;
}

const char* NameFromId(int id)
{
    const Tables& t = GetTables();
    const auto it = t.names.find(id);
    return it == t.names.end() ? nullptr : it->second.c_str();
}

int EventFromKeyCode(uint32_t code)
{
    return code < 256 ? GetTables().keyEvents[code] : EM_NONE;
}

int NameCount()
{
    return static_cast<int>(GetTables().ids.size());
}

int KeyCodeCount()
{
    int n = 0;
    for (int id : GetTables().keyEvents)
        n += id != EM_NONE;
    return n;
}

} // namespace EventTables

} // namespace VornEngine
