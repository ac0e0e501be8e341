#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace VornEngine
{

// printf for a UTF-16 format, in the C locale. "%s" takes UTF-16 text (const char16_t*); every
// other conversion takes the argument it takes in printf. The result is UTF-8. Formatting stops
// once the text holds limit bytes or more, so a caller that allows fewer can tell it was over.
std::string FormatWideTextV(const char16_t* format, va_list args, size_t limit);

} // namespace VornEngine
