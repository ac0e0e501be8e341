#pragma once

namespace VornScripting
{

// What VornGlobal.ExitApp calls instead of the main window's close request (tests and hosts
// without a window).
using ExitAppHandler = void (*)();
void SetExitAppHandler(ExitAppHandler handler);

namespace VornGlobal
{
// Host code: creates the directories of the path and writes the text; true only when every
// byte was written.
bool WriteToFile(const char* file, const char* text);
} // namespace VornGlobal

} // namespace VornScripting
