#pragma once

#include <cstdarg>

namespace VornInfoCenter
{

constexpr int kSqlBufferSize = 2048;

// Formats SQL into the buffer. Text that needs more than kSqlBufferSize - 1 characters is
// refused with a logged error (the buffer is left empty), never cut and run.
bool FormatSqlText(char (&buffer)[kSqlBufferSize], const char* format, va_list args);

} // namespace VornInfoCenter
