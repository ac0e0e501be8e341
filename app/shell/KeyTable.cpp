/*
 * Turns a key-down window message into a shell command id by a linear search of one constant
 * table, keeping no state between calls. Zero means no command, so no row may use it.
 */
#include "app/shell/KeyTable.h"

#include "platform/window/KeyCodes.h"

namespace VornEngine
{

namespace
{
struct KeyBinding
{
    uint32_t virtualKey;
    bool alt;
    uint32_t command;
};

const KeyBinding kKeyTable[] = {
    {VirtualKey::Function(2), false, ShellCommand::ChangeDevice},
    {VirtualKey::Return, true, ShellCommand::ToggleFullscreen},
    {VirtualKey::Function(3), false, ShellCommand::GuiInspect},
    {VirtualKey::Function(5), false, ShellCommand::Ide},
    {VirtualKey::Function(8), false, ShellCommand::ToggleGui},
    {VirtualKey::Function(9), false, ShellCommand::PauseRecord},
    {VirtualKey::Function(10), false, ShellCommand::ShowConsole},
    {VirtualKey::Function(11), false, ShellCommand::ScreenShot},
};
} // namespace

uint32_t FindKeyCommand(const WindowMessage& message)
{
    // By Windows convention Alt combinations and F10 arrive as SysKeyDown, so both kinds must pass
    // or those rows would never match.
    if (message.message != WindowMsg::KeyDown && message.message != WindowMsg::SysKeyDown)
        return 0;
    if (message.lParam & (1 << 30))
        return 0; // auto-repeat
    // Bit 29 is the Alt state and must equal the row's: Enter alone finds nothing, nor does
    // Alt+F2.
    const bool alt = (message.lParam & (1 << 29)) != 0;
    for (const KeyBinding& b : kKeyTable)
        if (b.virtualKey == message.wParam && b.alt == alt)
            return b.command;
    return 0;
}

} // namespace VornEngine
