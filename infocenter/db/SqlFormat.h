#pragma once

#include <cstdarg>
#include <string>

namespace VornInfoCenter
{

constexpr int kSqlBufferSize = 2048;

// Formats SQL into the buffer, in the C locale. Text that needs more than kSqlBufferSize - 1
// characters is refused with a logged error (the buffer is left empty), never cut and run.
bool FormatSqlText(char (&buffer)[kSqlBufferSize], const char* format, va_list args);

// The same for a UTF-16 format ("%s" takes UTF-16 text): at most kSqlBufferSize - 1 wide
// characters.
bool FormatWideSqlText(std::u16string& sql, const char16_t* format, va_list args);

} // namespace VornInfoCenter
