#pragma once

#include <cstddef>
#include <string>

namespace VornEngine
{

// True when the text is nothing but one assignment of plain data to `msg`:
//   msg = value [;]     value: number, -number, string, true, false, nil or a table
//   table: { field [,] ... }   field: name = value | [number or non-empty string] = value
// The text is read with the lexical rules of the embedded Lua (long brackets with levels,
// its string escapes and numerals), so a text that Lua would run as code is never accepted.
// Tables nest at most 200 deep. `error`, when given, receives the reason of a refusal.
bool IsSCodePureData(const char* text, size_t length, std::string* error = nullptr);
bool IsSCodePureData(const std::string& text, std::string* error = nullptr);

// True when the text is a Lua name that is not a reserved word.
bool IsSCodeName(const std::string& text);

} // namespace VornEngine
