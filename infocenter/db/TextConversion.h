#pragma once

#include <string>

// Conversions used when opening databases. Narrow text is UTF-8, so the "ANSI" forms are
// UTF-8 too. Each refuses input whose converted form needs 260 characters or more (the
// terminator included): the result is then empty and the debug trace is told.
namespace VornInfoCenter
{

constexpr size_t kMaxPathChars = 260;

std::u16string AnsiToWideString(const char* text);
std::string WideStringToAnsi(const char16_t* text);
std::string WideStringToUtf8(const char16_t* text);

} // namespace VornInfoCenter
