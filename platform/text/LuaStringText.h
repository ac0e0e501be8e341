#pragma once

#include <string>

namespace VornEngine
{

// The body of a double-quoted Lua string literal that reads back as `text`: backslash, quote,
// newline, carriage return and tab get their short escapes, other control bytes and DEL a
// three-digit decimal escape (so a digit that follows cannot join it). Other bytes pass as they
// are.
std::string EscapeLuaString(const std::string& text);

} // namespace VornEngine
