#pragma once

// The key table that stands in for the menu's accelerators: a key press becomes the menu
// command it names, and the key goes no further.

#include "platform/window/WindowMessage.h"

#include <cstdint>

namespace VornEngine
{

namespace ShellCommand
{
constexpr uint32_t ChangeDevice = 40002;     // F2
constexpr uint32_t ToggleFullscreen = 40003; // Alt+Enter
constexpr uint32_t GoStop = 40004;
constexpr uint32_t SingleStep = 40005;
constexpr uint32_t Exit = 40006;
constexpr uint32_t ViewReadme = 40007;
constexpr uint32_t ScreenShot = 40027;  // F11
constexpr uint32_t ShowConsole = 40035; // F10
constexpr uint32_t GuiInspect = 40042;  // F3
constexpr uint32_t PauseRecord = 40045; // F9
constexpr uint32_t ToggleGui = 40056;   // F8
constexpr uint32_t Ide = 40041;         // F5
// Menu items without a key.
constexpr uint32_t BeginRecording = 40030;
constexpr uint32_t EndRecording = 40031;
constexpr uint32_t DebugMode = 40037;
constexpr uint32_t PlayMode = 40038;
constexpr uint32_t DemoMode = 40039;
constexpr uint32_t ServerMode = 40059;
constexpr uint32_t About = 40060;
} // namespace ShellCommand

// The command of a key message (KeyDown or SysKeyDown, not a repeat), or 0.
uint32_t FindKeyCommand(const WindowMessage& message);

} // namespace VornEngine
