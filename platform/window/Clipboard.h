#pragma once

// The desktop clipboard's text, UTF-16 in and out (UTF-8 on the desktop side).

#include <string>

namespace VornEngine
{

// False when the desktop refused the text (no video subsystem, for one).
bool SetClipboardText(const std::u16string& text);
// Empty when the clipboard holds no text.
std::u16string GetClipboardText();

} // namespace VornEngine
