#pragma once

#include <string>

// Narrow text is UTF-8 and wide text is UTF-16 throughout the engine.
namespace VornEngine
{

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);
std::string Utf16ToUtf8(const char16_t* text);

// Number of code points in UTF-8 text.
size_t Utf8Length(const std::string& text);

} // namespace VornEngine
